// How the partida list window is laid out: its frames, rows and buttons, and
// the main list's columns. What the controls do is in partida_list_window.cpp.
#include "gui/browser/partida_list_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/browser/selected_partida_frame.h"
#include "gui/pricing/admin_panel_frame.h"
#include "gui/store/search_frame.h"
#include "platform/frame_widgets.h"
#include "platform/help.h"

namespace baltu::browser::ui {
namespace {

// Help page of the window (resources/help/index.txt).
constexpr int kHelpContext = 10109;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QPushButton* button(const char* caption, const char* objectName) {
  return platform::commandButton(caption, QString::fromLatin1(objectName));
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
  makeSearchFrame(searchChoices(guide_, sources.withCodes), {}, sources);

  auto* top = new QHBoxLayout;
  top->addWidget(selectedFrame_, 3);
  top->addWidget(adminFrame_, 2);
  top->addWidget(searchFrame_, 3);
  // The frames keep their own height; the lists take what is left.
  for (int i = 0; i < top->count(); ++i)
    top->itemAt(i)->widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  left->addLayout(top);
  left->addWidget(buildMarkingRow());
  addLists(left, sources);

  root->addWidget(buildRightColumn(sources));
}

QWidget* PartidaListWindow::buildRightColumn(const ListWindowSources& sources) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buildAnalysisButton());
  auto* asInsumos = button("       &S", "asInsumosButton");
  asInsumos->setEnabled(asInsumosGuideOf(guide_, session_).has_value());
  connect(asInsumos, &QPushButton::clicked, this, &PartidaListWindow::openAsInsumos);
  layout->addWidget(pictureButton(asInsumos, "boton_partidas_insumos.png", "Partidas como\nIn&sumos"));
  layout->addWidget(pictureButton(makeInsumosButton(sources), "boton_insumos.png", "&Insumos"));
  layout->addSpacing(12);

  auto* budget = new QGroupBox(text("Presupuesto"));
  budget->setObjectName(QStringLiteral("budgetFrame"));
  auto* budgetLayout = new QHBoxLayout(budget);
  auto* byList = button("L", "budgetL");
  byList->setToolTip(
      text("Pulsando el botón \"L\" de Presupuesto, se colocan las partidas\n"
           "marcadas en el orden en el que se muestran en el listado."));
  auto* byMarks = button("M", "budgetM");
  byMarks->setToolTip(
      text("Pulsando el botón \"M\" de Presupuesto, se colocan\n"
           "las partidas marcadas en el orden en el que se marcaron."));
  connect(byList, &QPushButton::clicked, this, [this] { openBudget(false); });
  connect(byMarks, &QPushButton::clicked, this, [this] { openBudget(true); });
  budgetLayout->addWidget(byList);
  budgetLayout->addWidget(byMarks);
  budget->setEnabled(static_cast<bool>(sources.openBudget));
  layout->addWidget(budget);
  layout->addStretch(1);

  auto* close = button("&Cerrar", "closeButton");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* help = button("Ayuda", "helpButton");
  platform::connectHelp(this, help, kHelpContext);
  layout->addWidget(makePrintButton());
  layout->addWidget(close);
  layout->addWidget(help);
  return column;
}

}  // namespace baltu::browser::ui
