// How the partida list window is laid out: its frames, rows and buttons, and
// the main list's columns. What the controls do is in partida_list_window.cpp.
#include "browser/ui/partida_list_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/list_settings.h"
#include "browser/ui/detail_panel.h"
#include "browser/ui/partida_list_model.h"
#include "browser/ui/partida_table_view.h"
#include "browser/ui/search_frame.h"
#include "browser/ui/selected_partida_frame.h"
#include "platform/frame_widgets.h"
#include "platform/help.h"
#include "platform/screen.h"
#include "pricing/ui/admin_panel_frame.h"
#include "reports/banner_file.h"
#include "reports/ui/banner_widget.h"

namespace baltu::browser::ui {
namespace {

// Help page of the window (resources/help/index.txt).
constexpr int kHelpContext = 10109;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QPushButton* button(const char* caption, const char* objectName) {
  return platform::commandButton(caption, QString::fromLatin1(objectName));
}

// A picture button with its label beside it, as in the right column.
QWidget* pictureButton(QPushButton* b, const char* picture, const char* labelText) {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  b->setIcon(QIcon(QStringLiteral(":/images/") + QLatin1String(picture)));
  b->setIconSize(QSize(24, 24));
  layout->addWidget(b);
  auto* label = new QLabel(text(labelText));
  label->setBuddy(b);
  layout->addWidget(label, 1);
  return box;
}

// The ways of searching a partida list: by code only with /I; guide 6 holds
// its own codes where the others hold COVENIN codes.
std::vector<SearchChoice> searchChoices(store::Guide guide, bool withCodes) {
  std::vector<SearchChoice> choices;
  if (withCodes) choices.push_back({static_cast<int>(SearchKind::Code), "Por Códi&go", "byCode"});
  choices.push_back({static_cast<int>(SearchKind::Description), "Por D&escripción", "byDescription"});
  choices.push_back({static_cast<int>(SearchKind::Covenin),
                     guide == store::Guide::Guia6 ? "Por Código" : "Por Código C&OVENIN", "byCovenin"});
  return choices;
}

}  // namespace

void PartidaListWindow::buildControls(const ListWindowSources& sources) {
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  root->addLayout(left, 1);

  // Frames are made with the window as parent, so they take its font at once.
  selectedFrame_ = new SelectedPartidaFrame(guide_, this);
  adminFrame_ = new pricing::ui::AdminPanelFrame(session_, ui_, guide_, this);
  connect(adminFrame_, &pricing::ui::AdminPanelFrame::valuesChanged, this, &PartidaListWindow::pricesChanged);
  connect(adminFrame_, &pricing::ui::AdminPanelFrame::dialogClosed, this, &PartidaListWindow::disableFilter);
  searchFrame_ = new SearchFrame(searchChoices(guide_, sources.withCodes), this);
  connect(searchFrame_, &SearchFrame::searchRequested, this, &PartidaListWindow::search);
  connect(searchFrame_, &SearchFrame::newSearchRequested, this, &PartidaListWindow::newSearch);
  connect(searchFrame_, &SearchFrame::filterRequested, this, &PartidaListWindow::filterRows);
  connect(searchFrame_, &SearchFrame::resetRequested, this, &PartidaListWindow::resetRows);
  connect(searchFrame_, &SearchFrame::choiceMade, this, &PartidaListWindow::chooseSearchKind);
  connect(searchFrame_, &SearchFrame::oneStepToggled, this, &PartidaListWindow::storeSearchOptionsNow);
  connect(searchFrame_, &SearchFrame::keepTextToggled, this, &PartidaListWindow::storeSearchOptionsNow);
  const reports::BannerChoice banner = reports::bannerFileName(platform::screenWidth(this));
  banner_ = new reports::ui::BannerWidget(sources.programFolder, sources.editionFolder,
                                          QSize(banner.controlWidth, banner.controlHeight), ui_, this);
  banner_->setObjectName(QStringLiteral("banner"));
  searchFrame_->addBelow(banner_);

  auto* top = new QHBoxLayout;
  top->addWidget(selectedFrame_, 3);
  top->addWidget(adminFrame_, 2);
  top->addWidget(searchFrame_, 3);
  // The frames keep their own height; the lists take what is left.
  for (int i = 0; i < top->count(); ++i)
    top->itemAt(i)->widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  left->addLayout(top);
  left->addWidget(buildMarkingRow());

  view_ = new PartidaTableView(list_, session_, ui_, sources.withCodes, this);
  left->addWidget(view_, 3);
  left->addWidget(buildCounterRow());

  detail_ = new DetailPanel(session_, guide_, sources.withCodes, ui_, this);
  detail_->setObjectName(QStringLiteral("detailPanel"));
  detail_->setWhereUsedOpener([this](InsumoKind kind, const store::Record& line, QWidget* owner) {
    openWhereUsed(kind, line, owner);
  });
  left->addWidget(detail_, 2);

  root->addWidget(buildRightColumn(sources));
}

QWidget* PartidaListWindow::buildMarkingRow() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* unmark = button("&Desmarcar todas", "unmarkAll");
  connect(unmark, &QPushButton::clicked, this, &PartidaListWindow::unmarkAll);
  auto* mark = button("&Marcar todas", "markAll");
  connect(mark, &QPushButton::clicked, this, &PartidaListWindow::markAll);
  layout->addWidget(unmark);
  layout->addWidget(mark);
  layout->addSpacing(12);
  layout->addWidget(new QLabel(text("Partidas Marcadas:")));
  markedCount_ = platform::valueLabel(QStringLiteral("markedCount"));
  layout->addWidget(markedCount_);
  auto* picture = new QLabel;
  picture->setPixmap(checkPicture());
  layout->addWidget(picture);
  layout->addStretch(1);
  return row;
}

QWidget* PartidaListWindow::buildCounterRow() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  counterLabel_ = new QLabel;
  counterLabel_->setObjectName(QStringLiteral("counterLabel"));
  hideShading_ = new QCheckBox(text("Ocultar líneas guía"));
  hideShading_->setObjectName(QStringLiteral("hideShading"));
  connect(hideShading_, &QCheckBox::toggled, this, &PartidaListWindow::hideShadingToggled);
  selectedCount_ = platform::valueLabel(QStringLiteral("selectedCount"));
  totalCount_ = platform::valueLabel(QStringLiteral("totalCount"));
  layout->addWidget(counterLabel_);
  layout->addSpacing(12);
  layout->addWidget(hideShading_);
  layout->addStretch(1);
  layout->addWidget(new QLabel(text("Seleccionadas: ")));
  layout->addWidget(selectedCount_);
  layout->addSpacing(12);
  layout->addWidget(new QLabel(text("Total Partidas: ")));
  layout->addWidget(totalCount_);
  return row;
}

QWidget* PartidaListWindow::buildRightColumn(const ListWindowSources& sources) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  // The partidas-as-insumos window comes with its own work; its button stays
  // disabled until then.
  analysisButton_ = button("       &U", "analysisButton");
  connect(analysisButton_, &QPushButton::clicked, this, &PartidaListWindow::viewSelectedAnalyses);
  layout->addWidget(pictureButton(analysisButton_, "boton_analisis.png", "Análisis de\nPrecios\n&Unitarios"));
  auto* asInsumos = button("       &S", "asInsumosButton");
  asInsumos->setEnabled(false);
  layout->addWidget(pictureButton(asInsumos, "boton_partidas_insumos.png", "Partidas como\nIn&sumos"));
  auto* insumos = button("        &I", "insumosButton");
  insumos->setEnabled(static_cast<bool>(sources.openInsumos));
  if (sources.openInsumos) connect(insumos, &QPushButton::clicked, this, sources.openInsumos);
  layout->addWidget(pictureButton(insumos, "boton_insumos.png", "&Insumos"));
  layout->addSpacing(12);

  auto* budget = new QGroupBox(text("Presupuesto"));
  budget->setObjectName(QStringLiteral("budgetFrame"));
  auto* budgetLayout = new QHBoxLayout(budget);
  auto* byList = button("L", "budgetL");
  byList->setToolTip(text("Pulsando el botón \"L\" de Presupuesto, se colocan las partidas\n"
                          "marcadas en el orden en el que se muestran en el listado."));
  auto* byMarks = button("M", "budgetM");
  byMarks->setToolTip(text("Pulsando el botón \"M\" de Presupuesto, se colocan\n"
                           "las partidas marcadas en el orden en el que se marcaron."));
  connect(byList, &QPushButton::clicked, this, [this] { openBudget(false); });
  connect(byMarks, &QPushButton::clicked, this, [this] { openBudget(true); });
  budgetLayout->addWidget(byList);
  budgetLayout->addWidget(byMarks);
  layout->addWidget(budget);
  layout->addStretch(1);

  printButton_ = button("Im&primir", "printButton");
  connect(printButton_, &QPushButton::clicked, this, &PartidaListWindow::openPrintDialog);
  auto* close = button("&Cerrar", "closeButton");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* help = button("Ayuda", "helpButton");
  platform::connectHelp(this, help, kHelpContext);
  layout->addWidget(printButton_);
  layout->addWidget(close);
  layout->addWidget(help);
  return column;
}

void PartidaListWindow::connectView() {
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &PartidaListWindow::sortByHeader);
  connect(view_, &QTableView::clicked, this, &PartidaListWindow::markClicked);
  connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() != kMarkColumn && analysisButton_->isEnabled()) analysisButton_->click();
  });
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &PartidaListWindow::viewSelectionChanged);
  view_->installEventFilter(this);
}

void PartidaListWindow::loadOptions() {
  const pricing::ProgramSettings& settings = session_.settings();
  const SearchOptions options = storedSearchOptions(settings);
  searchFrame_->setChoice(static_cast<int>(options.kind));
  searchFrame_->setOneStep(options.oneStep, options.keepText);
  const QSignalBlocker blockShading(hideShading_);
  hideShading_->setChecked(shadingHidden(settings));
  view_->setShadingHidden(hideShading_->isChecked());
}

}  // namespace baltu::browser::ui
