/*
 * A read-only table model over a BudgetDocument's lines, with seven fixed columns. A line's status
 * chooses its colours and font. Not-found lines are red italics, added lines are on grey, and own
 * lines are blue on lavender; an added line that is not found is red italics on grey. The model
 * holds only a reference to the document, so reload must follow any change to its lines.
 */
#include "gui/budget/budget_line_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <array>

#include "platform/text_conversion.h"

namespace baltu::budget::ui {

namespace {

struct Column {
  const char* title;
  int width;
  Qt::Alignment alignment;
};

constexpr std::array<Column, 7> kColumns = {{
    {"PARTIDA", 62, Qt::AlignHCenter},
    {"COVENIN", 92, Qt::AlignHCenter},
    {"DESCRIPCION", 207, Qt::AlignLeft},
    {"UNIDAD", 57, Qt::AlignHCenter},
    {"CANTIDAD", 70, Qt::AlignHCenter},
    {"P. UNITARIO Bs.", 102, Qt::AlignRight},
    {"TOTAL Bs.       ", 119, Qt::AlignRight},
}};

const QColor kRed(230, 0, 0);
const QColor kGrey(220, 220, 220);
const QColor kBlue(5, 22, 226);
const QColor kLavender(231, 233, 254);

bool italic(const BudgetLine& line) {
  // Both not-found statuses, plain and added, count as italic.
  return line.status == status::kNotFound || line.status == status::kAddedNotFound;
}

QVariant foreground(const BudgetLine& line) {
  if (italic(line)) return QBrush(kRed);
  if (line.status == status::kOwn) return QBrush(kBlue);
  // An empty QVariant leaves the view's default colour.
  return {};
}

QVariant background(const BudgetLine& line) {
  if (line.status == status::kAdded || line.status == status::kAddedNotFound) return QBrush(kGrey);
  if (line.status == status::kOwn) return QBrush(kLavender);
  return {};
}

}  // namespace

// Only the guide whose budget number is 47 heads its second column "CODIGO".
bool codeIsCodigo(store::Guide guide) { return budgetGuideNumber(guide) == 47; }

// at() throws std::out_of_range for any column outside 0..6.
int columnWidth(int column) { return kColumns.at(static_cast<std::size_t>(column)).width; }

BudgetLineModel::BudgetLineModel(const BudgetDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {}

int BudgetLineModel::rowCount(const QModelIndex& parent) const {
  // The model is a flat table: a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(document_.lines.size());
}

int BudgetLineModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kColumns.size());
}

QVariant BudgetLineModel::data(const QModelIndex& index, int role) const {
  // An index beyond the document's lines gives nothing.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const BudgetLine& line = document_.lines[static_cast<std::size_t>(index.row())];
  switch (role) {
    // The field number is one above the column: column 0 shows field 1, and column 6 shows field
    // 7.
    case Qt::DisplayRole: return platform::fromCp1252(line.field(index.column() + 1));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(kColumns[static_cast<std::size_t>(index.column())].alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole: return foreground(line);
    case Qt::BackgroundRole: return background(line);
    case Qt::FontRole:
      if (italic(line)) {
        QFont font;
        font.setItalic(true);
        return font;
      }
      return {};
    default: return {};
  }
}

QVariant BudgetLineModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const Column& column = kColumns[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) {
    // Section 1 is the COVENIN column.
    if (section == 1 && codeIsCodigo(document_.guide)) return QStringLiteral("CODIGO");
    return QString::fromUtf8(column.title);
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
  return {};
}

void BudgetLineModel::reload() {
  // An empty reset pair tells the views that everything changed, so they ask again for row count
  // and data.
  beginResetModel();
  endResetModel();
}

}  // namespace baltu::budget::ui
