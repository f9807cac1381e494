/*
 * Shows one partida's analysis from both editions as two tables built the same way, with each
 * edition's rendimiento and unit price above its table. A pointer to member picks the older or
 * newer line list out of every section, so sideTable serves both sides. addRow styles each row as
 * a heading, a changed line or a plain line.
 */
#include "gui/compare/analysis_pair_dialog.h"

#include <QBrush>
#include <QColor>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "compare/comparison_files.h"
#include "platform/text_conversion.h"

namespace baltu::compare::ui {
namespace {

using Side = std::vector<AnalysisLine> AnalysisSection::*;

// Appends one row, and columns past the end of the cell list get no item. Columns 3 and up
// (quantity, cost, total) are right-aligned, heading rows are bold and changed rows are shaded.
void addRow(QTableWidget* table, const QStringList& cells, bool changed, bool heading) {
  const int row = table->rowCount();
  table->insertRow(row);
  for (int k = 0; k < cells.size(); ++k) {
    auto* item = new QTableWidgetItem(cells[k]);
    if (k >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (heading) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
    if (changed) item->setBackground(QBrush(QColor(0xFF, 0xF0, 0xA0)));
    table->setItem(row, k, item);
  }
}

// The lines of one edition's analysis, section after section.
QTableWidget* sideTable(const AnalysisPair& pair, Side side, const QString& objectName) {
  // Six columns: change mark, code, description, quantity, cost and total. The table is read-only
  // and selects whole rows.
  auto* table = new QTableWidget(0, 6);
  table->setObjectName(objectName);
  table->setHorizontalHeaderLabels({QString(), QStringLiteral("Código"), QStringLiteral("Descripción"),
                                    QStringLiteral("Cantidad"), QStringLiteral("Costo"), QStringLiteral("Total")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The sections come in a fixed order. Each one is preceded by a bold row that holds only its
  // title, in the description column, even when this side has no lines for it.
  const std::pair<const char*, const AnalysisSection*> sections[] = {
      {"MATERIALES", &pair.materials}, {"EQUIPOS", &pair.equipment}, {"MANO DE OBRA", &pair.labour}};
  for (const auto& [title, section] : sections) {
    addRow(table, {QString(), QString(), QString::fromUtf8(title)}, false, true);
    // section->*side reads either older or newer from this section, as the caller chose.
    for (const AnalysisLine& line : section->*side)
      addRow(table,
             {line.changed ? QStringLiteral("*") : QString(), platform::fromCp1252(line.code),
              platform::fromCp1252(line.description), platform::fromCp1252(line.quantity),
              platform::fromCp1252(line.cost), platform::fromCp1252(line.total)},
             line.changed, false);
  }
  // The description takes the spare width, and the mark column shrinks to its content.
  table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table->resizeColumnToContents(0);
  return table;
}

QString heading(const std::string& editionName, const std::string& rendimiento, std::optional<store::Cents> price) {
  // A missing price means the partida is absent from that edition, so only the name and that
  // notice are shown.
  if (!price) return platform::fromCp1252(editionName) + QStringLiteral(": la partida no está en esta edición");
  return platform::fromCp1252(editionName) + QStringLiteral("   Rendimiento: ") + platform::fromCp1252(rendimiento) +
         QStringLiteral("   P.U.: ") + platform::fromCp1252(amountText(price));
}

}  // namespace

// The older edition goes on the left and the newer on the right. The title and the window title
// both use the COVENIN code.
AnalysisPairDialog::AnalysisPairDialog(const AnalysisPair& pair, const PartidaChange& change,
                                       const std::string& olderName, const std::string& newerName, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("analysisPairDialog"));
  setWindowTitle(QStringLiteral("Análisis en ambas ediciones - ") + platform::fromCp1252(change.covenin));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(platform::fromCp1252(change.covenin + "  " + change.description));
  title->setWordWrap(true);
  layout->addWidget(title);
  auto* sides = new QGridLayout;
  auto* olderHeading = new QLabel(heading(olderName, pair.olderRendimiento, change.olderPrice));
  olderHeading->setObjectName(QStringLiteral("olderHeading"));
  auto* newerHeading = new QLabel(heading(newerName, pair.newerRendimiento, change.newerPrice));
  newerHeading->setObjectName(QStringLiteral("newerHeading"));
  sides->addWidget(olderHeading, 0, 0);
  sides->addWidget(newerHeading, 0, 1);
  sides->addWidget(sideTable(pair, &AnalysisSection::older, QStringLiteral("olderAnalysis")), 1, 0);
  sides->addWidget(sideTable(pair, &AnalysisSection::newer, QStringLiteral("newerAnalysis")), 1, 1);
  layout->addLayout(sides, 1);
  layout->addWidget(
      new QLabel(QStringLiteral("* línea que la otra edición no tiene o tiene con otra cantidad o costo")));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // The only button is Close, whose rejected signal closes the dialog.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(1300, 600);
}

}  // namespace baltu::compare::ui
