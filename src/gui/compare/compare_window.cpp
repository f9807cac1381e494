/*
 * Compares the open edition against an older one loaded from a folder and lists each partida's
 * price change. compareNow loads the other edition read-only, fills changes_ with comparePartidas
 * and keeps the loaded program in other_. refresh turns the guide, threshold and search settings
 * into indices into changes_, hands them to the model and writes the summary. sortBy reorders
 * changes_ itself and then refreshes. The analysis, print and file buttons stay disabled until a
 * comparison succeeds, and their output comes from shownChanges, the rows currently in view.
 */
#include "gui/compare/compare_window.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <sstream>

#include "budget/table_workbook.h"
#include "compare/analysis_pair.h"
#include "compare/comparison_files.h"
#include "compare/comparison_pages.h"
#include "gui/compare/analysis_pair_dialog.h"
#include "gui/compare/comparison_model.h"
#include "gui/store/search_frame.h"
#include "platform/document_dialogs.h"
#include "platform/folder_dialog.h"
#include "platform/preview_window.h"
#include "platform/report_text_measure.h"
#include "platform/text_conversion.h"
#include "store/atomic_file.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::compare::ui {
namespace {

// The ids of the two search choices. refresh maps kByCovenin to SearchBy::Covenin and any other
// choice to Description.
enum SearchChoiceId { kByDescription = 0, kByCovenin = 1 };

void tell(store::UserInterface& ui, const std::string& text, store::MessageIcon icon) {
  store::Message message;
  message.text = text;
  message.icon = icon;
  ui.showMessage(message);
}

}  // namespace

CompareWindow::CompareWindow(const startup::Program& current, store::UserInterface& ui,
                             const std::filesystem::path& offeredFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), current_(current), ui_(ui) {
  setObjectName(QStringLiteral("compareWindow"));
  setWindowTitle(QStringLiteral("Comparar ediciones"));

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Edición nueva (la abierta):")), 0, 0);
  top->addWidget(new QLabel(platform::fromCp1252(current.editionName)), 0, 1);
  top->addWidget(new QLabel(QStringLiteral("Carpeta de la edición anterior:")), 1, 0);
  folderEdit_ = new QLineEdit(QString::fromStdString(offeredFolder.string()));
  folderEdit_->setObjectName(QStringLiteral("otherFolder"));
  top->addWidget(folderEdit_, 1, 1);
  auto* choose = new QPushButton(QStringLiteral("&Elegir carpeta..."));
  choose->setObjectName(QStringLiteral("chooseFolder"));
  top->addWidget(choose, 1, 2);
  auto* compareButton = new QPushButton(QStringLiteral("&Comparar"));
  compareButton->setObjectName(QStringLiteral("compare"));
  top->addWidget(compareButton, 1, 3);
  connect(choose, &QPushButton::clicked, this, &CompareWindow::chooseFolder);
  connect(compareButton, &QPushButton::clicked, this, &CompareWindow::compareNow);

  auto* filters = new QHBoxLayout;
  filters->addWidget(new QLabel(QStringLiteral("Guía:")));
  guideBox_ = new QComboBox;
  guideBox_->setObjectName(QStringLiteral("guideFilter"));
  // Item data -1 stands for all guides. Every other item carries the guide's enum value, which
  // refresh reads back.
  guideBox_->addItem(QStringLiteral("Todas las guías"), -1);
  for (store::Guide guide : store::kCostGuides)
    guideBox_->addItem(QString::fromLatin1(store::guideId(guide).baseName.data(),
                                           static_cast<int>(store::guideId(guide).baseName.size())),
                       static_cast<int>(guide));
  filters->addWidget(guideBox_);
  filters->addSpacing(20);
  filters->addWidget(new QLabel(QStringLiteral("Cambio mínimo (%):")));
  thresholdBox_ = new QDoubleSpinBox;
  thresholdBox_->setObjectName(QStringLiteral("threshold"));
  thresholdBox_->setRange(0, 1000);
  thresholdBox_->setDecimals(2);
  filters->addWidget(thresholdBox_);
  filters->addStretch(1);
  // Every filter change runs refresh, which rebuilds the visible rows from changes_.
  connect(guideBox_, &QComboBox::currentIndexChanged, this, &CompareWindow::refresh);
  connect(thresholdBox_, &QDoubleSpinBox::valueChanged, this, &CompareWindow::refresh);

  store::ui::SearchFrameParts parts;
  parts.oneStepBoxes = false;
  searchFrame_ = new store::ui::SearchFrame(
      {{kByDescription, "&Descripción", "searchByDescription"}, {kByCovenin, "Código C&OVENIN", "searchByCovenin"}},
      nullptr, parts);
  searchFrame_->setChoice(kByDescription);
  searchFrame_->setFilterEnabled(false);
  searchFrame_->setMaximumWidth(265);
  connect(searchFrame_, &store::ui::SearchFrame::searchRequested, this, [this](const QString& text) {
    // The search text is kept trimmed, upper-cased and in Windows-1252, which is the form handed
    // to visibleRows.
    searchText_ = store::toUpperCp(platform::toCp1252(text.trimmed()));
    refresh();
  });
  // The new-search and reset actions both drop the text and show every row the other filters let
  // through.
  const auto clearSearch = [this] {
    searchText_.clear();
    searchFrame_->clearSearchText();
    refresh();
  };
  connect(searchFrame_, &store::ui::SearchFrame::newSearchRequested, this, clearSearch);
  connect(searchFrame_, &store::ui::SearchFrame::resetRequested, this, clearSearch);
  // Changing the search field re-applies the kept text to the other field.
  connect(searchFrame_, &store::ui::SearchFrame::choiceMade, this, &CompareWindow::refresh);

  model_ = new ComparisonModel(this);
  view_ = new QTableView;
  view_->setObjectName(QStringLiteral("comparisonList"));
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setSectionsClickable(true);
  view_->horizontalHeader()->setSortIndicatorShown(true);
  view_->horizontalHeader()->setSortIndicator(-1, Qt::DescendingOrder);
  view_->setWordWrap(false);
  // Rows have a fixed height of one line of text plus 6 pixels, with word wrap off.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  // Every column in sight at 1366 pixels: the description takes what the figures leave.
  const int figure = view_->fontMetrics().horizontalAdvance(QStringLiteral("-99.999.999,99")) + 12;
  // Gives every column from OlderPrice to the last the figure width, then cuts Percent to two
  // thirds of it. For example, a sample 90 pixels wide gives 102 and 68.
  for (int column = static_cast<int>(ChangeColumn::OlderPrice); column < static_cast<int>(kChangeColumnCount); ++column)
    view_->setColumnWidth(column, figure);
  view_->setColumnWidth(static_cast<int>(ChangeColumn::Percent), figure * 2 / 3);
  // The guide, COVENIN and unit columns fit a sample text plus 14 pixels, and the description
  // starts at 200.
  view_->setColumnWidth(static_cast<int>(ChangeColumn::Guide),
                        view_->fontMetrics().horizontalAdvance(QStringLiteral("GUIA7")) + 14);
  view_->setColumnWidth(static_cast<int>(ChangeColumn::Covenin),
                        view_->fontMetrics().horizontalAdvance(QStringLiteral("E411000010")) + 14);
  view_->setColumnWidth(static_cast<int>(ChangeColumn::Unit),
                        view_->fontMetrics().horizontalAdvance(QStringLiteral("Unid.")) + 14);
  view_->setColumnWidth(static_cast<int>(ChangeColumn::Description), 200);
  // Sorting is done by sortBy on changes_, not by the view. A double-click opens the analysis just
  // as the button does.
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CompareWindow::sortBy);
  connect(view_, &QTableView::doubleClicked, this, &CompareWindow::showAnalysis);

  auto* middle = new QHBoxLayout;
  middle->addWidget(searchFrame_);
  middle->addWidget(view_, 1);

  summary_ = new QLabel;
  summary_->setObjectName(QStringLiteral("summary"));
  auto* buttons = new QHBoxLayout;
  // Buttons that need a comparison start disabled and are kept in needComparison_, which
  // compareNow enables.
  const auto addButton = [&](const QString& caption, const char* name, bool needsComparison) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(button);
    if (needsComparison) {
      button->setEnabled(false);
      needComparison_.push_back(button);
    }
    return button;
  };
  connect(addButton(QStringLiteral("Ver &análisis"), "showAnalysis", true), &QPushButton::clicked, this,
          &CompareWindow::showAnalysis);
  connect(addButton(QStringLiteral("&Vista preliminar"), "preview", true), &QPushButton::clicked, this,
          [this] { printDocument(false); });
  connect(addButton(QStringLiteral("&Imprimir"), "print", true), &QPushButton::clicked, this,
          [this] { printDocument(true); });
  connect(addButton(QStringLiteral("Guardar C&SV"), "saveCsv", true), &QPushButton::clicked, this,
          &CompareWindow::saveCsv);
  connect(addButton(QStringLiteral("Guardar E&xcel"), "saveWorkbook", true), &QPushButton::clicked, this,
          &CompareWindow::saveWorkbook);
  buttons->addStretch(1);
  connect(addButton(QStringLiteral("Ce&rrar"), "close", false), &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(filters);
  layout->addLayout(middle, 1);
  layout->addWidget(summary_);
  layout->addLayout(buttons);
  resize(1340, 700);
}

CompareWindow::~CompareWindow() = default;

void CompareWindow::chooseFolder() {
  // An empty folder box starts the chooser at the open edition's start folder. A cancelled choice
  // leaves the box as it was.
  const std::filesystem::path start =
      folderEdit_->text().isEmpty() ? current_.startFolder : std::filesystem::path(folderEdit_->text().toStdString());
  if (const auto folder = platform::askForFolder(this, QStringLiteral("Carpeta de la edición anterior"), start))
    folderEdit_->setText(QString::fromStdString(folder->string()));
}

bool CompareWindow::compareNow() {
  const QString folder = folderEdit_->text().trimmed();
  // An empty folder is refused with a warning before anything is loaded.
  if (folder.isEmpty()) {
    tell(ui_, store::cp("Elija la carpeta de la edición con la que se compara."), store::MessageIcon::Exclamation);
    return false;
  }
  startup::StartupOptions options;
  options.startFolder = folder.toStdString();
  options.commonDocumentsFolder = current_.commonDocumentsFolder;
  // The other edition is opened read-only with the same common documents folder. It gets /I when
  // the open edition sorts by code, matching the open edition's sort switch.
  options.readOnly = true;
  if (current_.switches.sortByCode) options.arguments = {"/I"};
  std::unique_ptr<startup::Program> other = startup::runStartup(options, ui_);
  // On failure, the previous comparison, other_ and changes_ stay as they were.
  if (!other) return false;  // the start-up said why
  // changes_ is replaced before other_. The sort is reset because the new list comes in the order
  // comparePartidas gives.
  changes_ = comparePartidas(*other, current_);
  other_ = std::move(other);
  sortColumn_ = -1;
  view_->horizontalHeader()->setSortIndicator(-1, Qt::DescendingOrder);
  // Enabling is one-way: a later failed comparison keeps the buttons enabled and the previous
  // result in place.
  for (QPushButton* button : needComparison_) button->setEnabled(true);
  refresh();
  return true;
}

void CompareWindow::refresh() {
  ChangeFilter filter;
  // A guide of -1 from the combo leaves filter.guide unset.
  if (const int guide = guideBox_->currentData().toInt(); guide >= 0) filter.guide = static_cast<store::Guide>(guide);
  filter.thresholdPercent = thresholdBox_->value();
  const SearchBy by = searchFrame_->choice() == kByCovenin ? SearchBy::Covenin : SearchBy::Description;
  std::vector<std::size_t> rows = visibleRows(changes_, filter, searchText_, by);
  // The counts cover only the visible rows. A partida in both editions counts as rising or falling
  // by the sign of its difference, and a zero difference counts in neither. One with no older
  // price counts as new, and one with no newer price as removed.
  std::size_t rose = 0, fell = 0, added = 0, removed = 0;
  for (std::size_t row : rows) {
    const PartidaChange& c = changes_[row];
    rose += c.inBoth() && c.difference() > 0;
    fell += c.inBoth() && c.difference() < 0;
    added += !c.olderPrice;
    removed += !c.newerPrice;
  }
  const QString older = other_ ? platform::fromCp1252(other_->editionName) : QString();
  // Before the first comparison other_ is null, so the summary stays empty.
  summary_->setText(other_ ? QStringLiteral("%1 -> %2: %3 partidas; suben %4, bajan %5, nuevas %6, eliminadas %7")
                                 .arg(older, platform::fromCp1252(current_.editionName))
                                 .arg(rows.size())
                                 .arg(rose)
                                 .arg(fell)
                                 .arg(added)
                                 .arg(removed)
                           : QString());
  // The model gets a pointer to changes_ plus indices into it. For this reason changes_ must not
  // be reordered or replaced without a refresh afterwards.
  model_->setRows(&changes_, std::move(rows));
}

void CompareWindow::sortBy(int column) {
  if (column < 0 || column >= static_cast<int>(kChangeColumnCount)) return;
  // Clicking the sorted column again flips the direction, and a new column starts descending. For
  // example, clicking Percent twice gives descending, then ascending.
  sortDescending_ = column == sortColumn_ ? !sortDescending_ : true;
  sortColumn_ = column;
  // The whole list is sorted, not just the visible rows, so the order holds when the filter
  // changes.
  sortChanges(changes_, static_cast<ChangeColumn>(column), sortDescending_);
  view_->horizontalHeader()->setSortIndicator(column, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
  refresh();
}

void CompareWindow::showAnalysis() {
  if (!other_) return;
  // When changeAt gives null for the current row, a hint is shown instead of the dialog.
  const PartidaChange* change = model_->changeAt(view_->currentIndex().row());
  if (change == nullptr) {
    tell(ui_, "Seleccione una partida de la lista.", store::MessageIcon::Information);
    return;
  }
  // The analysis from both editions is looked up by the change's guide and code.
  AnalysisPairDialog dialog(analysisPair(*other_, current_, change->guide, change->code), *change, other_->editionName,
                            current_.editionName, this);
  dialog.exec();
}

std::vector<PartidaChange> CompareWindow::shownChanges() const {
  std::vector<PartidaChange> shown;
  // Copies the model's rows in display order, so the exports follow the current filter and sort.
  for (int row = 0; row < model_->rowCount(); ++row) shown.push_back(*model_->changeAt(row));
  return shown;
}

void CompareWindow::printDocument(bool toPrinter) {
  if (!other_) return;
  // Text is measured for the printer even for the screen preview; only the destination changes.
  const platform::PrinterTextMeasure measure;
  reports::PrintJob job(measure, ui_);
  printPartidaComparison(job, toPrinter ? reports::Destination::Printer : reports::Destination::Screen,
                         other_->editionName, current_.editionName, shownChanges());
  platform::presentDocument(job.document(), ui_, this);
}

void CompareWindow::saveCsv() {
  if (!other_) return;
  // Proposes COMPARACION.CSV in the open edition's folder. A cancelled dialog returns without
  // writing anything.
  const auto path =
      platform::askSaveFile(this, QStringLiteral("Guardar la comparación"), current_.editionFolder / "COMPARACION.CSV",
                            QStringLiteral("Archivos CSV (*.csv)"), {QStringLiteral("csv")});
  if (!path) return;
  // The CSV is built in memory and written in one atomic step. A failure is reported with its
  // error number.
  std::ostringstream bytes;
  writePartidaComparisonCsv(bytes, shownChanges());
  const store::WriteResult written = store::writeFileAtomically(*path, bytes.str());
  if (!written.ok)
    tell(ui_,
         store::cp("No se pudo guardar el archivo ") + store::pathText(*path) + " (error " +
             store::errorNumberText(written.errorNumber) + ")",
         store::MessageIcon::Error);
}

void CompareWindow::saveWorkbook() {
  if (!other_) return;
  const auto path = platform::askSaveFile(this, QStringLiteral("Guardar la comparación como libro de Excel"),
                                          current_.editionFolder / "COMPARACION.xlsx",
                                          QStringLiteral("Libro de Excel (*.xlsx)"), {QStringLiteral("xlsx")});
  if (!path) return;
  std::string error;
  // writeTableWorkbook fills error with the reason when it returns false, and that reason goes
  // into the message.
  if (!budget::writeTableWorkbook(*path, partidaComparisonTable(shownChanges()), store::cp("Comparación"), error))
    tell(ui_, store::cp("No se pudo guardar el archivo ") + store::pathText(*path) + " (error " + error + ")",
         store::MessageIcon::Error);
}

}  // namespace baltu::compare::ui
