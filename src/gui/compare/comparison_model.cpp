#include "gui/compare/comparison_model.h"

#include <QBrush>
#include <QColor>

#include "compare/change_list.h"
#include "compare/comparison_files.h"
#include "platform/text_conversion.h"

namespace baltu::compare::ui {
namespace {

constexpr const char* kHeadings[kChangeColumnCount] = {"Guía",          "COVENIN",    "Descripción",  "Unidad",
                                                       "P.U. anterior", "P.U. nuevo", "Diferencia",   "%",
                                                       "Materiales",    "Equipos",    "Mano de obra", "Análisis"};

QString cellText(const PartidaChange& c, ChangeColumn column) {
  const auto part = [&](store::Cents amount) { return c.inBoth() ? amountText(amount) : std::string(); };
  std::string text;
  switch (column) {
    case ChangeColumn::Guide: text = std::string(store::guideId(c.guide).baseName); break;
    case ChangeColumn::Covenin: text = c.covenin; break;
    case ChangeColumn::Description: text = c.description; break;
    case ChangeColumn::Unit: text = c.unit; break;
    case ChangeColumn::OlderPrice: text = amountText(c.olderPrice); break;
    case ChangeColumn::NewerPrice: text = amountText(c.newerPrice); break;
    case ChangeColumn::Difference: text = part(c.difference()); break;
    case ChangeColumn::Percent:
      if (!c.inBoth()) return c.olderPrice ? QStringLiteral("eliminada") : QStringLiteral("nueva");
      text = percentText(changePercent(c.olderPrice, c.newerPrice));
      break;
    case ChangeColumn::Materials: text = part(c.split.materials); break;
    case ChangeColumn::Equipment: text = part(c.split.equipment); break;
    case ChangeColumn::Labour: text = part(c.split.labour); break;
    case ChangeColumn::Analysis: text = part(c.split.analysis); break;
  }
  return platform::fromCp1252(text);
}

}  // namespace

void ComparisonModel::setRows(const std::vector<PartidaChange>* changes, std::vector<std::size_t> rows) {
  beginResetModel();
  changes_ = changes;
  rows_ = std::move(rows);
  endResetModel();
}

const PartidaChange* ComparisonModel::changeAt(int row) const {
  if (changes_ == nullptr || row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
  return &(*changes_)[rows_[static_cast<std::size_t>(row)]];
}

int ComparisonModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ComparisonModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kChangeColumnCount);
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const {
  const PartidaChange* change = changeAt(index.row());
  if (change == nullptr || index.column() < 0 || index.column() >= columnCount()) return {};
  const auto column = static_cast<ChangeColumn>(index.column());
  if (role == Qt::DisplayRole) return cellText(*change, column);
  if (role == Qt::TextAlignmentRole)
    return column >= ChangeColumn::OlderPrice ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role == Qt::ForegroundRole && column >= ChangeColumn::Difference && change->inBoth()) {
    if (change->difference() > 0) return QBrush(QColor(0xA0, 0x10, 0x10));
    if (change->difference() < 0) return QBrush(QColor(0x10, 0x70, 0x10));
  }
  return {};
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  return QString::fromUtf8(kHeadings[section]);
}

}  // namespace baltu::compare::ui
