/*
 * Builds the main frame: a background picture rescaled on each resize, a status bar, and the
 * Listados, Documentos and Ayuda menus. The menu items open guide lists, the insumo and comparison
 * windows, dialogs, documents and the BC3 exports. Each item carries its command number as data
 * and an "available" property, usually derived from whether its data file exists in the start
 * folder and sometimes also from whether pricing loaded. action and commandAvailable look items up
 * by that number. The guide lists share one BrowsingState, and the insumo and comparison windows
 * are created on first use and then reused.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QResizeEvent>
#include <QShortcut>
#include <QStatusBar>

#include <array>
#include <system_error>

#include "app/about_box.h"
#include "app/guide_bc3_export.h"
#include "app/notice_dialog.h"
#include "gui/browser/partida_list_window.h"
#include "gui/browser/partidas_as_insumos_window.h"
#include "gui/budget/budget_window.h"
#include "gui/insumos/insumo_usage_export.h"
#include "gui/pricing/admin_values_dialog.h"
#include "gui/pricing/recalculation_progress.h"
#include "gui/pricing/winch_dialog.h"
#include "gui/store/guide_selection_dialog.h"
#include "platform/help.h"
#include "platform/progress_window.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/text_conversion.h"
#include "startup/edition_folder.h"
#include "store/folders.h"
#include "store/text.h"

namespace baltu::app {
namespace {

// Name of the dynamic property that commandAvailable reads. Builders set it next to setEnabled so
// the item's rule can be queried by command number.
constexpr const char* kAvailableProperty = "available";
constexpr const char* kOnlineLibraryAddress = "https://baltu.example/biblioteca";

// Turns this file's UTF-8 literals, such as the accented menu captions, into QString.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// The start folder is tried before the edition folder. The error_code form keeps is_directory from
// throwing, so an unreadable path simply counts as absent. Example: with no startFolder/DOCUMENTOS
// and an empty editionFolder, the result is empty.
std::filesystem::path documentsFolder(const startup::Program& program) {
  std::error_code error;
  const std::filesystem::path beside = program.startFolder / "DOCUMENTOS";
  if (std::filesystem::is_directory(beside, error)) return beside;
  const std::filesystem::path edition = program.editionFolder / "DOCUMENTOS";
  // An empty editionFolder would yield the relative path "DOCUMENTOS", resolved against the
  // current directory, so it is skipped.
  if (!program.editionFolder.empty() && std::filesystem::is_directory(edition, error)) return edition;
  return {};
}

// The budget window over a guide list's rows: the lists ask the program for it.
void openBudgetWindow(const startup::Program& program, const browser::ui::BudgetOpening& opening) {
  // Dereferences program.pricing, so pricing must be loaded. The fields are listed in
  // BudgetWindowSources' aggregate order, and only markInList comes from the opening.
  const budget::ui::BudgetWindowSources sources{store::userDocumentsFolder(), program.pricing->settingsFolder(),
                                                store::temporaryFolder(),     program.switches.sortByCode,
                                                opening.markInList,           program.commonDocumentsFolder};
  budget::ui::runBudgetWindow(opening.environment, sources, opening.listRows, opening.markOrder, opening.order,
                              *opening.ui, opening.parent);
}

// Indexes program.guides by the guide's enum value, so the guide needs an entry there. The empty
// braces leave openInsumos unset for loadedListSources to fill. The callback captures program by
// reference, so the sources must not outlive it.
browser::ui::ListWindowSources listWindowSources(startup::Program& program, store::Guide guide) {
  return browser::ui::ListWindowSources{
      *program.pricing,
      program.guides[static_cast<std::size_t>(guide)]->partidas,
      program.available,
      program.switches.sortByCode,
      program.startFolder,
      program.editionFolder,
      program.editionName,
      store::temporaryFolder(),
      {},
      program.region,
      [&program](const browser::ui::BudgetOpening& opening) { openBudgetWindow(program, opening); }};
}

// background_ is owned by this window through Qt parenting. picture_ loads from the resources; if
// the resource is missing it stays null, and fitBackground then does nothing.
MainWindow::MainWindow(startup::Program& program, platform::QtUserInterface& ui, QWidget* parent)
    : QMainWindow(parent),
      program_(program),
      ui_(ui),
      background_(new QLabel(this)),
      picture_(QStringLiteral(":/images/fondo.png")) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(platform::fromCp1252(program.windowTitle));
  setWindowIcon(platform::programIcon());
  // White behind the picture. A palette, not a style sheet: a style sheet here
  // would keep the fonts of the dialogs opened over this window from their widgets.
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  background_->setObjectName(QStringLiteral("background"));
  background_->setAlignment(Qt::AlignCenter);
  // A 1x1 minimum lets the window shrink below the picture's size, since the pixmap is rescaled to
  // the label anyway.
  background_->setMinimumSize(1, 1);
  background_->setAutoFillBackground(true);
  setCentralWidget(background_);
  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("statusBar"));
  setStatusBar(status);

  buildMenus();
  // Escape closes the main window, the same as the Salir item.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  // The starting size is in dialog units of the window font, so it follows the font size. main
  // then maximizes the window.
  resize(platform::DialogUnits(font()).size(526, 320));
}

// An empty name counts as missing; otherwise startFolder / "" would be the folder itself and
// always exist. A filesystem error also counts as missing.
bool MainWindow::fileExists(const std::string& name) const {
  std::error_code error;
  return !name.empty() && std::filesystem::exists(program_.startFolder / name, error);
}

// Each item is added both to its menu and to the window. That way its shortcut fires while the
// menu is closed, and action() finds it among the window's actions. The object name becomes, for
// example, "command1008". Availability defaults to true and callers overwrite it for items that
// have a rule.
QAction* MainWindow::addCommand(QMenu* menu, const QString& caption, int commandNumber, const QKeySequence& shortcut) {
  // The shortcut is written into the caption after a tab, in its own words ("Ctrl+T"), as the menu shows it.
  auto* item = new QAction(
      shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut.toString(QKeySequence::PortableText), this);
  item->setObjectName(QStringLiteral("command%1").arg(commandNumber));
  item->setData(commandNumber);
  item->setProperty(kAvailableProperty, true);
  if (!shortcut.isEmpty()) {
    item->setShortcut(shortcut);
    // With WindowShortcut the key works only while this main window is the active window.
    item->setShortcutContext(Qt::WindowShortcut);
  }
  menu->addAction(item);
  addAction(item);
  return item;
}

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuBar"));

  QMenu* lists = bar->addMenu(text("&Listados"));
  lists->setObjectName(QStringLiteral("menuListados"));
  // Same order as store::kCostGuides. The ampersand makes each guide's digit its menu accelerator.
  static constexpr std::array<const char*, 7> kGuideCaptions = {"Guía &1 - Edificaciones",
                                                                "Guía &2 - Reparaciones y Mantenimiento",
                                                                "Guía &3 - Urbanismo",
                                                                "Guía &4 - Electromecánica",
                                                                "Guía &5 - Vialidad",
                                                                "Guía &6 - Eléctrica (Redes aéreas)",
                                                                "Guía &7 - Saneamiento Ambiental"};
  bool anyGuide = false;
  // For n = 2 the item is Guía 3, with command kGuide1 + 2 = 1010 and shortcut Ctrl+3. Key_1 + n
  // works because Qt's digit keys are consecutive.
  for (int n = 0; n < 7; ++n) {
    const store::Guide guide = store::kCostGuides[static_cast<std::size_t>(n)];
    const bool present = fileExists(store::dataFileName(guide));
    // "Ver Todas" becomes available as soon as any one of the seven guide files exists.
    anyGuide = anyGuide || present;
    QAction* item = addCommand(lists, text(kGuideCaptions[static_cast<std::size_t>(n)]), command::kGuide1 + n,
                               QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + n)));
    item->setProperty(kAvailableProperty, present);
    item->setEnabled(present);
    connect(item, &QAction::triggered, this, [this, guide] { openGuide(guide); });
  }
  QAction* allGuides = addCommand(lists, text("Ver &Todas las Guías disponibles"), command::kAllGuides,
                                  QKeySequence(Qt::CTRL | Qt::Key_0));
  allGuides->setProperty(kAvailableProperty, anyGuide);
  allGuides->setEnabled(anyGuide);
  connect(allGuides, &QAction::triggered, this, &MainWindow::openAllGuides);
  lists->addSeparator();

  QAction* admin = addCommand(lists, text("Tabla de Valores Administrativos"), command::kAdminValues,
                              QKeySequence(Qt::CTRL | Qt::Key_T));
  connect(admin, &QAction::triggered, this, &MainWindow::openAdminValues);

  // The usage export appears only with both switches set; otherwise action(kInsumoUsageExport)
  // returns nullptr.
  if (program_.switches.sortByCode && program_.switches.extraMenus) {
    lists->addSeparator();
    QAction* exportUsage = addCommand(lists, text("EXPORTAR INSUMOS USADOS EN PARTIDAS"), command::kInsumoUsageExport);
    connect(exportUsage, &QAction::triggered, this, &MainWindow::exportInsumoUsage);
  }
  lists->addSeparator();

  QAction* insumos =
      addCommand(lists, text("Listado de &Insumos"), command::kInsumoList, QKeySequence(Qt::CTRL | Qt::Key_I));
  // The insumo list needs both the insumo file and loaded pricing. Comparing editions follows the
  // same rule.
  const bool insumoFile = fileExists(program_.insumoFileName) && program_.pricing;
  insumos->setProperty(kAvailableProperty, insumoFile);
  insumos->setEnabled(insumoFile);
  // From the menu no list is passed, so the insumo window opens on its own rather than from a
  // list's rows.
  connect(insumos, &QAction::triggered, this, [this] { openInsumoList(std::nullopt); });
  QAction* compareEditions = addCommand(lists, text("&Comparar ediciones..."), command::kCompareEditions);
  compareEditions->setProperty(kAvailableProperty, insumoFile);
  compareEditions->setEnabled(insumoFile);
  connect(compareEditions, &QAction::triggered, this, &MainWindow::openCompareEditions);
  lists->addSeparator();

  QAction* exclude =
      addCommand(lists, text("E&xcluír Equipo"), command::kExcludeEquipment, QKeySequence(Qt::CTRL | Qt::Key_X));
  connect(exclude, &QAction::triggered, this, &MainWindow::openExcludeEquipment);
  lists->addSeparator();

  // Presence of the two partidas-as-insumos data files, one for Edificaciones/Urbanismo/Vialidad
  // and one for Reparaciones.
  const bool ed = fileExists(store::dataFileName(store::Guide::Ed9000));
  const bool rm = fileExists(store::dataFileName(store::Guide::Rm9000));
  QAction* listEd = addCommand(lists, text("Partidas como Insumos - &Edificaciones/Urbanismo/Vialidad"),
                               command::kList9000Ed, QKeySequence(Qt::CTRL | Qt::Key_E));
  listEd->setProperty(kAvailableProperty, ed);
  listEd->setEnabled(ed);
  connect(listEd, &QAction::triggered, this, [this] { openAsInsumos(store::Guide::Ed9000); });
  QAction* listRm = addCommand(lists, text("Partidas como Insumos - &Reparaciones"), command::kList9000Rm,
                               QKeySequence(Qt::CTRL | Qt::Key_R));
  listRm->setProperty(kAvailableProperty, rm);
  listRm->setEnabled(rm);
  connect(listRm, &QAction::triggered, this, [this] { openAsInsumos(store::Guide::Rm9000); });
  // The combined list exists only when both files do, and its item keeps the default enabled
  // state. Without both files, action(kList9000Both) is nullptr.
  if (ed && rm) {
    QAction* listBoth = addCommand(lists, text("Ver todas las Partidas como Insumos"), command::kList9000Both,
                                   QKeySequence(Qt::CTRL | Qt::Key_P));
    listBoth->setProperty(kAvailableProperty, true);
    connect(listBoth, &QAction::triggered, this, [this] { openAsInsumos(store::Guide::Merged9000); });
  }
  lists->addSeparator();
  QMenu* bc3 = lists->addMenu(text("Exportar Guía como base de precios BC3 (FIEBDC-3)"));
  bc3->setObjectName(QStringLiteral("menuGuideBc3"));
  static constexpr std::array<const char*, 9> kBc3Captions = {
      "Guía 1 - Edificaciones",
      "Guía 2 - Reparaciones y Mantenimiento",
      "Guía 3 - Urbanismo",
      "Guía 4 - Electromecánica",
      "Guía 5 - Vialidad",
      "Guía 6 - Eléctrica (Redes aéreas)",
      "Guía 7 - Saneamiento Ambiental",
      "Partidas como Insumos - Edificaciones/Urbanismo/Vialidad",
      "Partidas como Insumos - Reparaciones"};
  // n is cast straight to store::Guide, so the first nine enum values must follow these captions'
  // order. Command numbers run from kGuideBc3 (10100) to 10108.
  for (std::size_t n = 0; n < kBc3Captions.size(); ++n) {
    const auto guide = static_cast<store::Guide>(n);
    // An export also needs loaded pricing, because runGuideBc3Export reads the guide's analyses
    // from it.
    const bool present = fileExists(store::dataFileName(guide)) && program_.pricing;
    QAction* item = addCommand(bc3, text(kBc3Captions[n]), command::kGuideBc3 + static_cast<int>(n));
    item->setProperty(kAvailableProperty, present);
    item->setEnabled(present);
    // program_ and ui_ are passed by reference, and this window becomes the parent of the save
    // dialog and progress window.
    connect(item, &QAction::triggered, this, [this, guide] { runGuideBc3Export(program_, guide, ui_, this); });
  }
  lists->addSeparator();
  QAction* exit = addCommand(lists, text("&Salir"), command::kExit);
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* documents = bar->addMenu(text("&Documentos"));
  documents->setObjectName(QStringLiteral("menuDocumentos"));
  QAction* folder = addCommand(documents, text("Abrir la carpeta que contiene los documentos de esta edición"),
                               command::kDocumentsFolder);
  connect(folder, &QAction::triggered, this, &MainWindow::openDocumentsFolder);
  QAction* library =
      addCommand(documents, text(">>>>>  Ir a la Biblioteca Online  <<<<<   ( se necesita conexión a Internet)"),
                 command::kOnlineLibrary);
  connect(library, &QAction::triggered, this,
          [this] { platform::openWebPage(QString::fromLatin1(kOnlineLibraryAddress), ui_); });

  QMenu* help = bar->addMenu(text("A&yuda"));
  help->setObjectName(QStringLiteral("menuAyuda"));
  QAction* helpItem = addCommand(help, text("A&yuda"), command::kHelp, QKeySequence(Qt::Key_F1));
  connect(helpItem, &QAction::triggered, this, [this] { platform::showHelpTopic(QStringLiteral("0"), this); });
  QAction* quick = addCommand(help, text("G&uía Rápida"), command::kQuickGuide);
  connect(quick, &QAction::triggered, this,
          [this] { platform::showHelpTopic(QStringLiteral("GuiaRapidaDeUso"), this); });
  QAction* guides =
      addCommand(help, text("Breve explicación de las Guías Referenciales (.doc)"), command::kGuidesDocument);
  connect(guides, &QAction::triggered, this, &MainWindow::openGuidesDocument);
  help->addSeparator();
  QAction* revisions =
      addCommand(help, text("Revisiones, actualizaciones y/o correcciones hechas a Baltu 3"), command::kRevisions);
  connect(revisions, &QAction::triggered, this, &MainWindow::openRevisions);
  help->addSeparator();
  QAction* notice = addCommand(help, text("Comunicado de advertencia de Baltu"), command::kNotice);
  connect(notice, &QAction::triggered, this, [this] { runNoticeDialog(this); });
  help->addSeparator();
  QAction* about = addCommand(help, text("Acer&ca de ..."), command::kAbout);
  // The about box gets the start folder, from which its revision history button opens
  // REVISIONES.TXT.
  connect(about, &QAction::triggered, this, [this] { runAboutBox(program_.startFolder, ui_, this); });
}

// Linear search over the window's actions, comparing each item's data with the number. An action
// without data converts to 0, which matches no command number, and the first match wins.
QAction* MainWindow::action(int commandNumber) const {
  for (QAction* item : actions())
    if (item->data().toInt() == commandNumber) return item;
  return nullptr;
}

// Reads the property rather than isEnabled. A command that is not in the menu counts as
// unavailable.
bool MainWindow::commandAvailable(int commandNumber) const {
  const QAction* item = action(commandNumber);
  return item != nullptr && item->property(kAvailableProperty).toBool();
}

bool MainWindow::showNoticeAtFirstRun() {
  // Without loaded pricing it returns false and leaves the first-run flag untouched, so the notice
  // is asked for again next time.
  if (!program_.pricing || !program_.settings.firstRun()) return false;
  runNoticeDialog(this);
  // The flag is cleared and saved right after the dialog closes. If saving fails, the error is
  // shown, the flag stays cleared in memory for this run, and the result is still true.
  program_.settings.setFirstRun(false);
  const pricing::SettingsSaveResult saved = program_.pricing->saveSettings();
  if (!saved.ok) {
    store::Message message;
    message.text = saved.message;
    message.icon = store::MessageIcon::Error;
    ui_.showMessage(message);
  }
  return true;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  // The base handler runs first so the label already has its new size when the picture is scaled
  // to it.
  QMainWindow::resizeEvent(event);
  fitBackground();
}

void MainWindow::fitBackground() {
  if (picture_.isNull()) return;
  // Expanding keeps the aspect ratio and covers the whole label. For example, an 800x600 picture
  // in a 1000x600 label becomes 1000x750, centred, with the overflow cut by the label.
  background_->setPixmap(
      picture_.scaled(background_->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

void MainWindow::openAdminValues() {
  if (!program_.pricing) return;
  // The progress object is scoped to the dialog's whole run and is destroyed when the dialog
  // returns.
  pricing::ui::RecalculationProgress progress(ui_, this);
  pricing::ui::runAdminValuesDialog(*program_.pricing, ui_, std::nullopt, this);
}

void MainWindow::openExcludeEquipment() {
  if (!program_.pricing) return;
  // Same pattern as the administrative values: the progress object lives while the winch dialog
  // runs.
  pricing::ui::RecalculationProgress progress(ui_, this);
  pricing::ui::runWinchDialog(*program_.pricing, ui_, std::nullopt, this);
}

std::optional<browser::ui::ListWindowSources> MainWindow::loadedListSources(store::Guide guide) {
  // A guide whose file was there at start but could not be loaded has no tables.
  if (!program_.pricing || !program_.guides[static_cast<std::size_t>(guide)] || !program_.pricing->hasGuide(guide))
    return std::nullopt;
  std::optional<browser::ui::ListWindowSources> sources(listWindowSources(program_, guide));
  // The list's insumos button is wired only when the insumo command is available; otherwise
  // openInsumos stays empty.
  if (commandAvailable(command::kInsumoList))
    sources->openInsumos = [this](const insumos::ui::WhereUsedListOnScreen& list) { openInsumoList(list); };
  return sources;
}

void MainWindow::openGuide(store::Guide guide) {
  // Every list window receives the same browsing_, so currentGuide reports the last guide opened
  // in any of them.
  if (const auto sources = loadedListSources(guide))
    browser::ui::runPartidaListWindow(*sources, browsing_, ui_, guide, this);
}

void MainWindow::openAsInsumos(store::Guide guide) {
  if (const auto sources = loadedListSources(guide))
    browser::ui::runPartidasAsInsumosWindow(*sources, browsing_, ui_, guide, this);
}

void MainWindow::openInsumoList(const std::optional<insumos::ui::WhereUsedListOnScreen>& fromList) {
  if (!program_.pricing) return;
  // The opener is created on the first call and kept, together with the shared selectedInsumo_.
  // Later calls, from the menu or from a list, reuse it with its state.
  if (!insumoWindow_) {
    insumos::ui::InsumoWindowSources sources{program_.insumos,
                                             program_.settings,
                                             *program_.pricing,
                                             program_.guides,
                                             program_.pricing->settingsFolder(),
                                             program_.editionName,
                                             store::temporaryFolder(),
                                             program_.switches.sortByCode};
    insumoWindow_ = std::make_unique<insumos::ui::InsumoWindowOpener>(std::move(sources), selectedInsumo_, ui_, this);
  }
  insumoWindow_->open(fromList);
}

void MainWindow::openCompareEditions() {
  if (!program_.pricing) return;
  if (!compareWindow_) {
    // The last edition folder that started, when it is another than this one.
    std::filesystem::path offered;
    // Offers the remembered folder only when it differs from the start folder. equivalent compares
    // the folders on disk, so two spellings of the same folder count as one. When either folder
    // cannot be checked, equivalent yields false and the remembered folder is still offered.
    if (const auto remembered = startup::rememberedEditionFolder(program_.commonDataFolder)) {
      std::error_code error;
      if (!std::filesystem::equivalent(*remembered, program_.startFolder, error)) offered = *remembered;
    }
    // Created once. The offered folder is fixed at that moment, and later calls only bring the
    // same window forward.
    compareWindow_ = std::make_unique<compare::ui::CompareWindow>(program_, ui_, offered, this);
  }
  // show, raise and activateWindow bring an existing window back even when it was hidden or behind
  // others.
  compareWindow_->show();
  compareWindow_->raise();
  compareWindow_->activateWindow();
}

void MainWindow::openAllGuides() {
  // Dereferences pricing, so it is loaded here. A cancelled selection returns nothing and nothing
  // is built.
  const auto selected = store::ui::runGuideSelectionDialog(*program_.pricing, program_.available, ui_, this);
  if (!selected) return;
  // Guia0 is rebuilt from the selection each time, then opened like any other guide through
  // loadedListSources.
  startup::buildGuideZero(program_, *selected, ui_);
  openGuide(store::Guide::Guia0);
}

void MainWindow::exportInsumoUsage() {
  // Passes the last guide opened in this run, which is empty when no list has been opened yet.
  insumos::ui::runInsumoUsageExport(program_.editionFolder, program_.insumos, program_.guides, browsing_.currentGuide,
                                    ui_, this);
}

// When neither DOCUMENTOS folder exists, the empty path is passed on as is.
void MainWindow::openDocumentsFolder() { platform::openFolder(documentsFolder(program_), ui_); }

void MainWindow::openGuidesDocument() {
  std::filesystem::path folder = documentsFolder(program_);
  // When neither folder exists, it still builds a path under the start folder for the document to
  // open.
  if (folder.empty()) folder = program_.startFolder / "DOCUMENTOS";
  platform::openDocument(folder / "GUIAS REFERENCIALES.doc", platform::DocumentKind::WordProcessor, ui_);
}

void MainWindow::openRevisions() {
  platform::openDocument(program_.startFolder / "REVISIONES.TXT", platform::DocumentKind::Text, ui_);
}

}  // namespace baltu::app
