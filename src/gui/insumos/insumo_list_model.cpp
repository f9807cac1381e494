#include "gui/insumos/insumo_list_model.h"

#include <QBrush>
#include <QColor>

#include "platform/text_conversion.h"
#include "store/text.h"

namespace baltu::insumos::ui {

InsumoListModel::InsumoListModel(const InsumoList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

int InsumoListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.rowCount());
}

int InsumoListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant InsumoListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const InsumoColumn& column = columns_[static_cast<std::size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole: {
      // Fields are stored padded to their widths; the column aligns the text
      // itself, so the padding would only push a number out of a narrow column.
      const std::string_view field = store::trim(list_.row(row).field(column.field));
      return QString(QLatin1Char(' ') + platform::fromCp1252(field) + QLatin1Char(' '));
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (!shadingHidden_ && row % 2 == 0) return QBrush(QColor(225, 225, 225));
      return QBrush(Qt::white);
    default: return {};
  }
}

QVariant InsumoListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return columns_[static_cast<std::size_t>(section)].title;
  return {};
}

void InsumoListModel::setColumns(std::vector<InsumoColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

void InsumoListModel::rowsRearranged() {
  beginResetModel();
  endResetModel();
}

void InsumoListModel::setShadingHidden(bool hidden) {
  shadingHidden_ = hidden;
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace baltu::insumos::ui
