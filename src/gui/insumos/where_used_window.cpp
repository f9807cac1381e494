/*
 * Shows where an insumo is used. showWhereUsed searches one guide when a list is on screen (simple
 * view) or every where-used guide (multiple view). It reports when nothing was found, and
 * otherwise opens WhereUsedDialog. The dialog refreshes each result's recalculated price, shows
 * the insumo's labels and one ResultList per result vector, and offers preview, marking, printing
 * and saving. Each ResultList edits its records in place through a reference, so its check boxes
 * change the mark fields that marking later reads. Print and save both pass through askOptions,
 * which stores the chosen options in the settings before the report is built.
 */
#include "gui/insumos/where_used_window.h"

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <sstream>
#include <utility>

#include "gui/insumos/where_used_options_dialog.h"
#include "insumos/where_used.h"
#include "insumos/where_used_files.h"
#include "insumos/where_used_report.h"
#include "platform/column_fit.h"
#include "platform/document_dialogs.h"
#include "platform/frame_widgets.h"
#include "platform/help.h"
#include "platform/preview_window.h"
#include "platform/progress_window.h"
#include "platform/report_text_measure.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/text_conversion.h"
#include "pricing/price_passes.h"
#include "reports/analysis_page.h"
#include "reports/print_job.h"
#include "reports/report_images.h"
#include "store/atomic_file.h"
#include "store/folders.h"
#include "store/number_text.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::insumos::ui {
namespace {

using insumos::WhereUsedView;
using store::Guide;
namespace field = store::field;

constexpr int kSimpleHelpContext = 10115;
constexpr int kMultipleHelpContext = 10145;
// Each cell keeps the index of its result from when it was filled. After sorting reorders rows,
// the cell still leads to the right record.
constexpr int kResultRole = Qt::UserRole + 1;  // the result's index, kept through sorting
// Saves of more results than this show a progress window; smaller saves show only a short note.
constexpr std::size_t kQuietSaveLimit = 15;

const QString kNavy = QStringLiteral("QLabel { color: rgb(0, 0, 128); }");

// The list heads of the multiple view, in kWhereUsedGuides order.
constexpr std::array<const char*, kWhereUsedGuideCount> kSectionHeads = {"GUIA 1 - Edificaciones (",
                                                                         "GUIA 2 - Reparaciones y Mantenimiento (",
                                                                         "GUIA 3 - Urbanismo (",
                                                                         "GUIA 4 - Electromecánica (",
                                                                         "GUIA 5 - Vialidad (",
                                                                         "GUIA 6 - Eléctrica (",
                                                                         "GUIA 7 - Saneamiento Ambiental (",
                                                                         "Partidas como Insumos - Edificaciones (",
                                                                         "Partidas como Insumos - Reparaciones ("};

// The partida fields the result columns show, after the check-box column.
constexpr std::array<std::size_t, 10> kColumnFields = {
    field::kCode,      field::kDescription,       field::kCovenin, field::kPartidaUnit, field::kRendimiento,
    field::kBasePrice, field::kRecalculatedPrice, field::kFcas1,   field::kFcas2,       field::kCalculationBasis};

// Eleven headings: the blank check column, then one per kColumnFields entry. The COVENIN heading
// reads CODIGO for GUIA 6.
QStringList resultHeadings(bool guideSix) {
  return {QString(),
          QStringLiteral("Código "),
          QString::fromUtf8("Descripción"),
          guideSix ? QStringLiteral("CODIGO") : QStringLiteral("COVENIN"),
          QStringLiteral("Unidad"),
          QStringLiteral("Rendimiento"),
          QStringLiteral("Precio Unitario base"),
          QStringLiteral("P.U. Recalculado"),
          QStringLiteral("FCAS1 (+ Bono)"),
          platform::fromCp1252("FCAS2 (\xAD Bono)"),
          QStringLiteral("Unid./Cant./Rend.")};
}

// The partidas-as-insumos guide a result of the merged 9000 list belongs to.
Guide analysisGuide(Guide guide, const store::Record& partida) {
  // Other guides are returned unchanged. In the merged list, a code starting with REM after
  // trimming belongs to Rm9000 and any other to Ed9000; for example, " REM-1" gives Rm9000.
  if (guide != Guide::Merged9000) return guide;
  return store::trim(partida.field(field::kCode)).starts_with("REM") ? Guide::Rm9000 : Guide::Ed9000;
}

// A cell of a number column sorts by the number's value ("10.088,77" after "1.397,70").
class NumberItem : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;

  // Compares parsed values, so sorting a price column orders by amount rather than by characters.
  // Both texts are converted back to the program's single-byte text that parseDisplayNumber reads.
  bool operator<(const QTableWidgetItem& other) const override {
    return store::parseDisplayNumber(platform::toCp1252(text())) <
           store::parseDisplayNumber(platform::toCp1252(other.text()));
  }
};

// These five columns get NumberItem cells; every other column sorts as plain text.
bool isNumberField(std::size_t field) {
  return field == field::kRendimiento || field == field::kBasePrice || field == field::kRecalculatedPrice ||
         field == field::kFcas1 || field == field::kFcas2;
}

// One result list: a check box per result (its mark flag) and the partida's
// fields; a header click sorts, ascending and descending in turn.
class ResultList : public QTableWidget {
 public:
  // results is held by reference, so the vector must outlive the list; the dialog passes vectors
  // owned by its insumo_ member.
  ResultList(std::vector<store::Record>& results, Guide guide, std::function<void(ResultList&)> open)
      : results_(results), guide_(guide), open_(std::move(open)) {
    setObjectName(QStringLiteral("resultList"));
    setColumnCount(11);
    setHorizontalHeaderLabels(resultHeadings(guide == Guide::Guia6));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setRowCount(static_cast<int>(results.size()));
    for (std::size_t i = 0; i < results.size(); ++i) {
      const int row = static_cast<int>(i);
      auto* check = new QTableWidgetItem;
      check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      // A result counts as marked only when its trimmed mark field is exactly "1".
      check->setCheckState(store::trim(results[i].field(field::kMark)) == "1" ? Qt::Checked : Qt::Unchecked);
      check->setData(kResultRole, row);
      setItem(row, 0, check);
      for (std::size_t c = 0; c < kColumnFields.size(); ++c) {
        const QString text = platform::fromCp1252(store::trim(results[i].field(kColumnFields[c])));
        auto* item = isNumberField(kColumnFields[c]) ? new NumberItem(text) : new QTableWidgetItem(text);
        item->setData(kResultRole, row);
        setItem(row, static_cast<int>(c) + 1, item);
      }
    }
    // Widths are measured once, with every cell filled. The check column is kept at least
    // kCheckColumnWidth wide so its box is not cut.
    neededWidths_ = platform::neededColumnWidths(*this);
    neededWidths_[0] = std::max(neededWidths_[0], kCheckColumnWidth);
    fitColumns();
    // Sorting is enabled only after every row is filled, so each setItem lands on the row it names
    // instead of moving rows mid-fill.
    setSortingEnabled(true);
    // A sort column of -1 names no column, so no header is marked sorted when the list opens.
    sortByColumn(-1, Qt::AscendingOrder);
    // Only check-column changes reach the record. The stored index finds the result whatever the
    // sort order, and the mark becomes "1" or "0". The check states set while filling come before
    // this connection, so they write nothing.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (item->column() != 0) return;
      const auto index = static_cast<std::size_t>(item->data(kResultRole).toInt());
      results_[index].setField(field::kMark, item->checkState() == Qt::Checked ? "1" : "0");
    });
    // A double-click previews the list's current selection, not only the clicked row.
    connect(this, &QTableWidget::itemDoubleClicked, this, [this] { open_(*this); });
  }

  Guide guide() const { return guide_; }

  // The width that shows every column whole, the description at its usual width.
  int wholeWidth() const {
    // Uses the same split as fitColumns but with no viewport width to share, so the description
    // gets its usual width. The frame and a vertical scroll bar are added so nothing is cut when
    // the bar appears.
    const std::vector<int> widths = platform::restWidths(neededWidths_, kDescriptionColumn, kDescriptionWidth, 0);
    return std::accumulate(widths.begin(), widths.end(), 0) + 2 * frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  }

  // The selected results, in list order.
  std::vector<const store::Record*> selectedResults() const {
    // Walks visual rows from top to bottom, so the order follows the current sort. A row counts
    // when its check-column cell is selected, which whole-row selection keeps in step with the
    // row.
    std::vector<const store::Record*> rows;
    for (int row = 0; row < rowCount(); ++row)
      if (item(row, 0)->isSelected())
        rows.push_back(&results_[static_cast<std::size_t>(item(row, 0)->data(kResultRole).toInt())]);
    return rows;
  }

 protected:
  // Refits after every resize, so the description column takes up the change.
  void resizeEvent(QResizeEvent* event) override {
    QTableWidget::resizeEvent(event);
    fitColumns();
  }

  // Enter and Return preview like a double-click and are not passed on; other keys keep their
  // usual behaviour.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      open_(*this);
      return;
    }
    QTableWidget::keyPressEvent(event);
  }

 private:
  static constexpr int kDescriptionColumn = 2;
  static constexpr int kDescriptionWidth = 300;
  static constexpr int kCheckColumnWidth = 24;

  // Every heading and figure whole; the description takes what they leave.
  void fitColumns() {
    platform::setColumnWidths(
        *this, platform::restWidths(neededWidths_, kDescriptionColumn, kDescriptionWidth, viewport()->width()));
  }

  // Refers to a vector the dialog owns; the list never owns it.
  std::vector<store::Record>& results_;
  Guide guide_;
  std::function<void(ResultList&)> open_;
  std::vector<int> neededWidths_;
};

class WhereUsedDialog : public QDialog {
 public:
  WhereUsedDialog(const WhereUsedSources& sources, SelectedInsumo insumo,
                  const std::optional<WhereUsedListOnScreen>& list, QWidget* parent)
      : QDialog(parent), sources_(sources), insumo_(std::move(insumo)), list_(list) {
    // A list on screen means the simple view, with one ResultList over insumo_.results. Without
    // it, one list per where-used guide is built.
    const bool simple = list_.has_value();
    setObjectName(QStringLiteral("whereUsedDialog"));
    setWindowTitle(QString::fromUtf8(simple ? "Insumos en Partidas" : "Insumos en Partidas - Vista Múltiple"));
    setWindowIcon(platform::programIcon());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    // Prices are refreshed before any list is built, so the cells are filled with the current
    // figures.
    showCurrentPrices();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(insumoLabels());
    if (simple) {
      auto* results = new ResultList(insumo_.results, list_->guide, [this](ResultList& l) { preview(l); });
      layout->addWidget(results, 1);
    } else {
      layout->addWidget(sections(), 1);
    }
    layout->addLayout(buttons());
    // Called after the lists exist, because openingWidth measures the ResultList children.
    resize(openingWidth(), simple ? 420 : 640);
  }

 private:
  // Wide enough for the lists' columns whole (and no narrower than 520
  // units), up to the screen.
  int openingWidth() const {
    int lists = 0;
    // Takes the widest list, since in the multiple view every section shares the window's width.
    for (const ResultList* list : findChildren<ResultList*>()) lists = std::max(lists, list->wholeWidth());
    // Beside the lists: the window's margins, and in the multiple view the scroll area's frame and bar.
    const int around = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 4 * platform::DialogUnits(font()).x(4) +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // For example, lists needing 900 pixels plus 40 around them open the window at 940, unless 520
    // dialog units is wider. The result is then capped at the screen's available width.
    int width = std::max(platform::DialogUnits(font()).x(520), lists + around);
    if (const QScreen* screen = platform::screenOf(parentWidget()))
      width = std::min(width, screen->availableGeometry().width());
    return width;
  }

  // The lists show each result's recalculated price as it stands now.
  void showCurrentPrices() {
    // One pricing context serves the whole pass. refresh holds a reference to it, so both must
    // live only within this call.
    const pricing::PricingContext context = sources_.session.context(sources_.ui);
    const auto refresh = priceRefresher(context);
    auto refreshAll = [&](std::vector<store::Record>& results, Guide guide) {
      for (store::Record& result : results)
        if (!reports::isNineThousandCode(result.field(field::kCode))) refresh(guide, result);
    };
    if (list_) refreshAll(insumo_.results, list_->guide);
    // The per-guide vectors are refreshed in both views.
    for (std::size_t i = 0; i < kWhereUsedGuideCount; ++i) refreshAll(insumo_.resultsByGuide[i], kWhereUsedGuides[i]);
  }

  QGridLayout* insumoLabels() {
    auto* grid = new QGridLayout;
    int row = 0;
    auto add = [&](const char* caption, const std::string& value, const char* name) {
      grid->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
      QLabel* label = platform::valueLabel(QString::fromUtf8(name));
      label->setText(platform::fromCp1252(value));
      grid->addWidget(label, row++, 1);
    };
    // The code row appears only when the program works with codes, so the grid rows shift up
    // without it.
    if (sources_.withCodes) add("Código del Insumo:", insumo_.code, "insumoCode");
    add("Tipo de Insumo:", insumoTypeText(insumo_.type), "insumoType");
    add("Descripción del Insumo:", insumo_.description, "insumoDescription");
    add("Partidas que utilizan este insumo:", insumo_.totalCountText(), "resultCount");
    grid->setColumnStretch(1, 1);
    platform::tightenRows(grid);
    return grid;
  }

  QScrollArea* sections() {
    // Installation is checked per where-used guide and decides both the notes and which lists are
    // enabled.
    const std::array<bool, kWhereUsedGuideCount> installed = installedWhereUsedGuides(sources_.session.guides());
    auto* inside = new QWidget;
    auto* layout = new QVBoxLayout(inside);
    for (std::size_t i = 0; i < kWhereUsedGuideCount; ++i) {
      auto* head = new QHBoxLayout;
      auto* title = new QLabel(QString::fromUtf8(kSectionHeads[i]) + QString::number(insumo_.resultsByGuide[i].size()) +
                               QLatin1Char(')'));
      title->setObjectName(QStringLiteral("sectionTitle%1").arg(i));
      title->setStyleSheet(kNavy);
      head->addWidget(title);
      const bool costGuide = i < store::kCostGuides.size();
      // The not-installed note appears only for the first kCostGuides.size() sections. A later
      // section that is not installed just gets a disabled list.
      if (!installed[i] && costGuide) {
        auto* note = new QLabel(QStringLiteral("NO ESTAN INSTALADOS LOS ARCHIVOS DE ESTA GUIA"));
        note->setObjectName(QStringLiteral("notInstalled%1").arg(i));
        note->setStyleSheet(kNavy);
        head->addWidget(note);
      }
      head->addStretch(1);
      layout->addLayout(head);
      auto* results =
          new ResultList(insumo_.resultsByGuide[i], kWhereUsedGuides[i], [this](ResultList& l) { preview(l); });
      results->setObjectName(QStringLiteral("resultList%1").arg(i));
      // A disabled list still shows its rows, and its title still shows their count.
      results->setEnabled(installed[i]);
      results->setMinimumHeight(110);
      layout->addWidget(results);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(inside);
    // Lets the inner widget follow the scroll area's width while the sections keep their minimum
    // heights.
    scroll->setWidgetResizable(true);
    return scroll;
  }

  QHBoxLayout* buttons() {
    auto* row = new QHBoxLayout;
    QPushButton* print = platform::commandButton("Im&primir", QStringLiteral("printButton"));
    connect(print, &QPushButton::clicked, this, [this] { printReport(); });
    row->addWidget(print);
    if (list_) {
      QPushButton* mark = platform::commandButton(
          list_->partidasAsInsumos() ? "&Marcar en Partidas como Insumos" : "&Marcar en listado principal",
          QStringLiteral("markButton"));
      // The mark button is enabled only when the caller supplied a mark callback.
      mark->setEnabled(static_cast<bool>(list_->mark));
      connect(mark, &QPushButton::clicked, this, [this] { markInList(); });
      row->addWidget(mark);
    }
    QPushButton* save = platform::commandButton("&Guardar", QStringLiteral("saveButton"));
    connect(save, &QPushButton::clicked, this, [this] { saveFile(); });
    QPushButton* help = platform::commandButton("Ayuda", QStringLiteral("helpButton"));
    platform::connectHelp(this, help, list_ ? kSimpleHelpContext : kMultipleHelpContext);
    QPushButton* close = platform::commandButton("&Cerrar", QStringLiteral("closeButton"));
    // Closing returns from exec in showWhereUsed, which then destroys the dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(save);
    row->addStretch(1);
    row->addWidget(help);
    row->addWidget(close);
    return row;
  }

  WhereUsedView view() const { return list_ ? WhereUsedView::Simple : WhereUsedView::Multiple; }

  // The unit-price analyses of the selected results, previewed, each priced in
  // the guide it came from (the merged 9000 list holds partidas of two guides).
  void preview(ResultList& list) {
    pricing::PricingSession& session = sources_.session;
    std::vector<std::pair<const store::Record*, Guide>> pages;
    for (const store::Record* row : list.selectedResults()) {
      const Guide guide = analysisGuide(list.guide(), *row);
      // Rows whose own guide is not loaded in the session are dropped; if none are left, nothing
      // is previewed.
      if (session.hasGuide(guide)) pages.emplace_back(row, guide);
    }
    if (pages.empty()) return;
    const platform::PrinterTextMeasure measure;
    reports::PrintJob job(measure, sources_.ui);
    const pricing::PricingContext context = session.context(sources_.ui);
    // Builds one AnalysisReport per distinct guide before paging. try_emplace constructs it only
    // for a guide's first row, and each page then looks it up.
    std::map<Guide, reports::AnalysisReport> reportOf;
    for (const auto& [row, guide] : pages)
      reportOf.try_emplace(guide, reports::AnalysisReport{context, session.guide(guide), sources_.editionName,
                                                          session.edition().cestaticket, session.edition().bono,
                                                          sources_.withCodes, sources_.reportImages});
    // Pages run only when the document starts and the logo and watermark are added. Otherwise the
    // document is ended without pages, and either way it is presented.
    if (job.startDocument(reports::analysisTitle(), "Arial", reports::Paper::Carta, reports::Destination::Screen,
                          reports::kAnalysisScreenFlags) &&
        reports::addReportImages(job, sources_.reportImages,
                                 {reports::ReportImage::Logo, reports::ReportImage::AnalysisWatermark}))
      job.runPages(static_cast<int>(pages.size()), [&](int page) {
        // Page numbers start at 1, so page 1 draws pages[0].
        const auto& [row, guide] = pages[static_cast<std::size_t>(page - 1)];
        reports::drawAnalysisPage(job, reportOf.at(guide), *row);
      });
    else
      job.endDocument();
    platform::presentDocument(job.document(), sources_.ui, this);
  }

  void markInList() {
    settings::ProgramSettings& settings = sources_.session.settings();
    // The question is asked only while the setting is 0.
    if (settings.intField(settings::block1::kNoMarkingConfirmation) == 0) {
      QMessageBox box(QMessageBox::Question, QStringLiteral("Baltu - Insumos en Partidas"),
                      QString::fromUtf8("¿Está seguro de marcar en el listado principal las partidas seleccionadas "
                                        "(marcadas) utilizadas por este insumo?"),
                      QMessageBox::NoButton, this);
      QPushButton* yes = box.addButton(QString::fromUtf8("&Sí"), QMessageBox::YesRole);
      box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
      auto* dontAsk = new QCheckBox(QStringLiteral("No preguntar de nuevo"));
      box.setCheckBox(dontAsk);
      box.exec();
      // "No preguntar de nuevo" is saved whichever button was clicked, even No.
      if (dontAsk->isChecked()) {
        settings.setIntField(settings::block1::kNoMarkingConfirmation, 1);
        saveSettings();
      }
      // Anything other than Sí, including closing the box, stops here.
      if (box.clickedButton() != yes) return;
    }
    // Passes the codes of the results whose check boxes are ticked, not the selected rows, to the
    // caller's mark callback.
    list_->mark(markedResultCodes(insumo_.results));
  }

  void saveSettings() {
    // A failed settings save is reported, but the calling action goes on.
    const pricing::SettingsSaveResult saved = sources_.session.saveSettings();
    if (!saved.ok) sources_.ui.showMessage(store::Message{"Baltu", saved.message, store::MessageIcon::Error});
  }

  WhereUsedOptionsOffer offer(WhereUsedMode mode) const {
    WhereUsedOptionsOffer o;
    o.mode = mode;
    o.view = view();
    o.insumoCode = sources_.withCodes;
    o.partidaCode =
        insumos::whereUsedPartidaCodeOffered(sources_.withCodes, view(), list_ ? list_->guide : Guide::Guia1);
    // The GUIA 6 heading is used only in the simple view of that guide.
    o.guideSix = list_ && list_->guide == Guide::Guia6;
    return o;
  }

  // Asks for the options, keeps them; nothing on "Cancelar".
  std::optional<insumos::WhereUsedContext> askOptions(WhereUsedMode mode) {
    settings::ProgramSettings& settings = sources_.session.settings();
    // The dialog starts from the options read from settings block 1. The chosen options are
    // written back and saved before the report runs, so they stay even if the save or print is
    // abandoned afterwards.
    const std::optional<insumos::WhereUsedOptions> options =
        runWhereUsedOptionsDialog(offer(mode), insumos::readWhereUsedOptions(settings.block1), this);
    if (!options) return std::nullopt;
    insumos::writeWhereUsedOptions(*options, settings.block1);
    saveSettings();
    insumos::WhereUsedContext context;
    context.view = view();
    if (list_) context.guide = list_->guide;
    context.installed = installedWhereUsedGuides(sources_.session.guides());
    context.editionName = sources_.editionName;
    context.sortByCode = sources_.withCodes;
    // Rebuilt from the same offer, so the report and the dialog agree on whether the partida code
    // was offered.
    context.partidaCodeOffered = offer(mode).partidaCode;
    context.options = *options;
    return context;
  }

  void saveFile() {
    std::optional<insumos::WhereUsedContext> context = askOptions(WhereUsedMode::Save);
    if (!context) return;
    settings::ProgramSettings& settings = sources_.session.settings();
    const bool text = context->options.textFile;
    // The folder is kept as Windows-1252 text, as every text of the settings.
    const std::string kept = settings.textField(settings::block1::kWhereUsedFolder);
    // A kept folder that is blank after trimming means none was kept yet, so the documents folder
    // is offered instead.
    const std::filesystem::path folder =
        store::trim(kept).empty() ? store::userDocumentsFolder() : std::filesystem::path(store::toUtf8(kept));
    std::optional<std::filesystem::path> file =
        platform::askSaveFile(this, QStringLiteral("Guardar Partidas"), folder,
                              text ? QStringLiteral("Texto (*.txt *.TXT)") : QStringLiteral("CSV (*.csv *.CSV)"));
    if (!file) return;
    // A name typed without an extension gets the one matching the chosen type; for example,
    // "lista" becomes "lista.csv" for CSV.
    if (!file->has_extension()) file->replace_extension(text ? ".txt" : ".csv");
    // The folder is remembered before the report is written, so it is kept even if the write
    // fails.
    settings.setTextField(settings::block1::kWhereUsedFolder, store::pathText(file->parent_path()));
    saveSettings();

    const pricing::PricingContext pricingContext = sources_.session.context(sources_.ui);
    // The refresher refers to pricingContext, which lives until saveFile returns and so outlasts
    // the writing.
    context->refreshRecalculatedPrice = priceRefresher(pricingContext);
    // The report is built in memory and written in one call after the progress window has closed.
    std::ostringstream bytes;
    reports::ListingEnd end = reports::ListingEnd::Completed;
    {
      std::optional<platform::ProgressScope> progress;
      // For example, 16 results get a progress window that receives the writer's progress, while
      // 15 get only the one-second note.
      if (insumo_.totalCount > kQuietSaveLimit) {
        progress.emplace(sources_.ui, QStringLiteral("Guardando Partidas"), QStringLiteral("Guardando partida "), this);
        context->progress = &sources_.ui;
      } else {
        showSavingNote();
      }
      end = text ? insumos::writeWhereUsedText(bytes, insumo_, *context)
                 : insumos::writeWhereUsedCsv(bytes, insumo_, *context);
    }
    const store::WriteResult written = store::writeFileAtomically(*file, bytes.str());
    if (!written.ok) {
      sources_.ui.showMessage(store::Message{
          "",
          "Ha ocurrido un error al intentar guardar el archivo.\r\nError:" + store::writeFailureText(written) +
              "\r\nNombre de Archivo: " + store::pathText(file->filename()) + store::cp("\r\nUbicación: ") +
              store::pathText(file->parent_path()),
          store::MessageIcon::Error});
      return;
    }
    // The file opens only when the listing ran to completion and the user asked for it. A listing
    // that ended otherwise is still written but not opened.
    if (end == reports::ListingEnd::Completed && context->options.openWhenSaved)
      platform::openDocument(*file, text ? platform::DocumentKind::Text : platform::DocumentKind::Spreadsheet,
                             sources_.ui);
  }

  // The small window of a short save, shown for a second.
  void showSavingNote() {
    // The note has its own event loop running for 1000 ms, so it paints and the save waits about a
    // second. The note is destroyed on return.
    QDialog note(this);
    note.setWindowTitle(QStringLiteral("Insumos en partidas"));
    auto* layout = new QVBoxLayout(&note);
    layout->addWidget(new QLabel(QStringLiteral("Guardando partidas ....")));
    note.show();
    QEventLoop wait;
    QTimer::singleShot(1000, &wait, &QEventLoop::quit);
    wait.exec();
  }

  // Brings the recalculated price of a result up to date in the guide it came from.
  std::function<void(Guide, store::Record&)> priceRefresher(const pricing::PricingContext& context) const {
    // The returned function holds the session and the caller's context by reference. Callers must
    // keep that context alive while using it, as each caller here does with a local.
    pricing::PricingSession& session = sources_.session;
    return [&session, &context](Guide guide, store::Record& partida) {
      // Resolves the merged 9000 guide first; a result whose own guide is not loaded keeps its
      // price.
      const Guide own = analysisGuide(guide, partida);
      if (session.hasGuide(own)) pricing::recalculatePartida(context, session.guide(own), partida);
    };
  }

  void printReport() {
    std::optional<insumos::WhereUsedContext> context = askOptions(WhereUsedMode::Print);
    if (!context) return;
    const pricing::PricingContext pricingContext = sources_.session.context(sources_.ui);
    context->refreshRecalculatedPrice = priceRefresher(pricingContext);
    const platform::PrinterTextMeasure measure;
    reports::PrintJob job(measure, sources_.ui);
    {
      // To the printer, longer reports are built behind a progress window with Cancel.
      std::optional<platform::ProgressScope> progress;
      // Only printer output with at least 10 results gets the progress window; for example, 9
      // results are built without it.
      if (!context->options.toScreen && insumo_.totalCount >= 10)
        progress.emplace(sources_.ui,
                         QString::fromUtf8(list_ ? "Imprimir - Insumo en Partidas - Vista Simple"
                                                 : "Imprimir - Insumo en Partidas - Vista Múltiple"),
                         QString::fromUtf8("Construyendo Página "), this);
      insumos::printWhereUsedReport(job, insumo_, *context, sources_.reportImages);
    }
    // Presented after the progress scope has closed its window.
    platform::presentDocument(job.document(), sources_.ui, this);
  }

  // A reference: the sources must outlive the dialog, which holds while the dialog lives inside
  // showWhereUsed.
  const WhereUsedSources& sources_;
  // Owned by the dialog. The ResultLists refer to its vectors, so they stay valid for the dialog's
  // lifetime.
  SelectedInsumo insumo_;
  std::optional<WhereUsedListOnScreen> list_;
};

}  // namespace

void showWhereUsed(const WhereUsedSources& sources, SelectedInsumo insumo,
                   const std::optional<WhereUsedListOnScreen>& list, QWidget* parent) {
  const pricing::GuideSlots& guides = sources.session.guides();
  if (list) {
    // The slot is found by the guide's enum value used as an index. An empty slot means the guide
    // is not loaded, so results are cleared and the count set to zero, which leads to the
    // nothing-found message.
    const auto& slot = guides[static_cast<std::size_t>(list->guide)];
    if (slot)
      searchOneGuide(insumo, *slot);
    else
      insumo.results.clear(), insumo.totalCount = 0;
  } else {
    searchAllGuides(insumo, guides);
  }
  const WhereUsedView view = list ? WhereUsedView::Simple : WhereUsedView::Multiple;
  // With no results, only the message is shown and no dialog is built.
  if (insumo.totalCount == 0) {
    sources.ui.showMessage(store::Message{insumos::whereUsedCaption(view),
                                          insumos::whereUsedNothingFoundText(insumo, view, sources.withCodes),
                                          store::MessageIcon::Information});
    return;
  }
  // The insumo is moved into the dialog, which owns it until exec returns.
  WhereUsedDialog dialog(sources, std::move(insumo), list, parent);
  dialog.exec();
}

}  // namespace baltu::insumos::ui
