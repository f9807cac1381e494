/*
 * Presents a PartidaList to a Qt table view as a flat table of kLastColumn + 1 columns, reading
 * each cell from list_ when the view asks for it. Column titles and alignments come from one of
 * two tables chosen by the guide, and Guia6 takes its own entry for the COVENIN column. The mark
 * column carries only a check state, with a drawn tick in its header. Owners tell the model what
 * changed: rowsRearranged resets it when rows move or come and go, and rowsChanged repaints every
 * cell when only the contents change.
 */
#include "gui/browser/partida_list_model.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

#include <array>

#include "platform/text_conversion.h"
#include "store/text.h"

namespace baltu::browser::ui {
namespace {

// The alignments used in the column tables below.
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight;

// The title of column 9 holds a soft hyphen before "Bono".
const std::array<ListColumn, 11> kColumns = {{{"", 24, kRight},
                                              {"Código ", 60, kCentre},
                                              {"Descripción", 430, kLeft},
                                              {"COVENIN", 92, kCentre},
                                              {"Unidad", 60, kCentre},
                                              {"Rendimiento", 82, kRight},
                                              {"P.U. Base (Bs.)", 107, kRight},
                                              {"P.U. Recalculado (Bs.)", 128, kRight},
                                              {"FCAS1 (+ Bono)", 89, kRight},
                                              {"FCAS2 (\u00AD Bono)", 89, kRight},
                                              {"Unid./Cant./Rend.", 105, kCentre}}};
// Used instead of the store::field::kCovenin entry only for Guia6.
const ListColumn kGuide6Covenin = {"CODIGO", 92, kCentre};
// The partidas-as-insumos lists.
const std::array<ListColumn, 11> kAsInsumosColumns = {{{"", 21, kLeft},
                                                       {"Código ", 65, kCentre},
                                                       {"Descripción", 370, kLeft},
                                                       {"COVENIN", 85, kCentre},
                                                       {"Unidad", 60, kCentre},
                                                       {"Rendimiento", 85, kRight},
                                                       {"Precio Unitario base", 107, kRight},
                                                       {"P.U. Recalculado", 107, kRight},
                                                       {"FCAS1 (+ Bono)", 89, kRight},
                                                       {"FCAS2 (\u00AD Bono)", 89, kRight},
                                                       {"Unid./Cant./Rend.", 105, kCentre}}};

// The background of the even rows when shading is not hidden.
const QColor kShading(225, 225, 225);

}  // namespace

// Guia6's code column is checked first; after that, partidas-as-insumos guides use their own table
// and all other guides use kColumns. at() throws std::out_of_range for any column outside the
// table.
const ListColumn& listColumn(int column, store::Guide guide) {
  if (column == static_cast<int>(store::field::kCovenin) && guide == store::Guide::Guia6) return kGuide6Covenin;
  if (store::isPartidasAsInsumosGuide(guide)) return kAsInsumosColumns.at(static_cast<std::size_t>(column));
  return kColumns.at(static_cast<std::size_t>(column));
}

// Drawn fresh on each call: a grey-edged white box with a green tick, used by headerData as the
// mark column's decoration.
QPixmap checkPicture() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(96, 96, 96), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(1.5, 1.5, 12, 12));
  painter.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF tick[] = {{4, 8}, {7, 11}, {13, 3}};
  painter.drawPolyline(tick, 3);
  return picture;
}

PartidaListModel::PartidaListModel(const PartidaList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

// Trims the field, converts it from Windows-1252 and adds one space on each side; for example, a
// padded "   12.50" becomes " 12.50 ".
QString PartidaListModel::displayText(std::string_view field) {
  // Numbers are stored right-aligned to a fixed width; the column aligns them
  // itself, so the padding would only push the digits out of a narrow column.
  return QLatin1Char(' ') + platform::fromCp1252(store::trim(field)) + QLatin1Char(' ');
}

int PartidaListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.rowCount());
}

int PartidaListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kLastColumn + 1; }

QVariant PartidaListModel::data(const QModelIndex& index, int role) const {
  // Indexes past the list's current length return an empty value rather than reaching list_.row.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      // The mark column shows no text, only its check state.
      if (column == kMarkColumn) return {};
      return displayText(list_.row(row).field(static_cast<std::size_t>(column)));
    }
    case Qt::CheckStateRole:
      if (column == kMarkColumn) return list_.isMarked(row) ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(listColumn(column, list_.guide()).alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Rows 0, 2, 4 and so on are grey and odd rows are white; with shading hidden, every row is
      // white.
      if (!shadingHidden_ && row % 2 == 0) return QBrush(kShading);
      return QBrush(Qt::white);
    default: return {};
  }
}

QVariant PartidaListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal headers within columns 0 to kLastColumn have content.
  if (orientation != Qt::Horizontal || section < 0 || section > kLastColumn) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(listColumn(section, list_.guide()).title);
  if (role == Qt::DecorationRole && section == kMarkColumn) return checkPicture();
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

// An empty reset makes the view read every row and cell again and drops its selection, so callers
// must reapply the list's selection afterwards.
void PartidaListModel::rowsRearranged() {
  beginResetModel();
  endResetModel();
}

void PartidaListModel::rowsChanged() {
  // For an empty list nothing is emitted, since there would be no valid index to report.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kLastColumn));
}

void PartidaListModel::setShadingHidden(bool hidden) {
  // Shading is computed inside data(), so every cell is repainted to apply it.
  shadingHidden_ = hidden;
  rowsChanged();
}

}  // namespace baltu::browser::ui
