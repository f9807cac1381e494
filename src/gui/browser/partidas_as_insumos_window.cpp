/*
 * Builds the partidas-as-insumos window as a PartidaBrowserWindow whose rows are replaced by those
 * of the 9000 guide being shown. It has a two-kind search frame, a marking frame, the lists and a
 * right column of buttons. asInsumosGuideOf picks the 9000 guide that serves a guide's sector. Two
 * openers then show the window: modally from the main menu, or modelessly beside a partida list.
 * Each opener first records the guide as the current partidas-as-insumos list.
 */
#include "gui/browser/partidas_as_insumos_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/list_title.h"
#include "gui/browser/selected_partida_frame.h"
#include "gui/store/search_frame.h"
#include "platform/frame_widgets.h"
#include "platform/help.h"
#include "platform/text_conversion.h"

namespace baltu::browser::ui {
namespace {

// Help page of the window (resources/help/index.txt).
constexpr int kHelpContext = 10150;

// The sources with the rows of the partidas-as-insumos guide.
ListWindowSources withGuideRows(const ListWindowSources& sources, store::Guide guide) {
  // Every source is carried over except the partidas, which are taken from the session's tables of
  // the given guide. The order of the values must follow the order of ListWindowSources' members.
  return ListWindowSources{sources.session,       sources.session.guide(guide).tables.partidas,
                           sources.available,     sources.withCodes,
                           sources.programFolder, sources.editionFolder,
                           sources.editionName,   sources.reportImages,
                           sources.openInsumos,   sources.region,
                           sources.openBudget};
}

}  // namespace

PartidasAsInsumosWindow::PartidasAsInsumosWindow(const ListWindowSources& sources, BrowsingState& browsing,
                                                 platform::QtUserInterface& ui, store::Guide guide, QWidget* parent)
    : PartidaBrowserWindow(withGuideRows(sources, guide), browsing, ui, guide, parent) {
  setObjectName(QStringLiteral("partidasAsInsumosWindow"));
  setWindowTitle(platform::fromCp1252(asInsumosWindowTitle(guide)));
  buildControls(sources);
  finishOpening(QSize(500, 296), QSize(649, 387));
  // A COVENIN search kind stored by a guide list selects no option here; the
  // list then searches the description, so that option is shown.
  if (searchFrame_->choice() < 0) searchFrame_->setChoice(static_cast<int>(SearchKind::Description));
}

void PartidasAsInsumosWindow::buildControls(const ListWindowSources& sources) {
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  root->addLayout(left, 1);

  selectedFrame_ = new SelectedPartidaFrame(guide_, this);
  SearchFrameParts parts;
  parts.oneStepBoxes = false;
  parts.resetCaption = "Reiniciar Listado";
  makeSearchFrame({{static_cast<int>(SearchKind::Code), "Por Códi&go", "byCode"},
                   {static_cast<int>(SearchKind::Description), "Por D&escripción", "byDescription"}},
                  parts, sources);
  auto* top = new QHBoxLayout;
  top->addWidget(selectedFrame_, 1);
  top->addWidget(searchFrame_, 1);
  // Both top frames may not grow taller than their size hints, so spare height goes to the lists
  // below.
  for (int i = 0; i < top->count(); ++i)
    top->itemAt(i)->widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  left->addLayout(top);

  auto* marking = new QGroupBox(QStringLiteral("Marcar Partidas"));
  marking->setObjectName(QStringLiteral("markingFrame"));
  auto* markingLayout = new QHBoxLayout(marking);
  markingLayout->setContentsMargins(6, 2, 6, 2);
  markingLayout->addWidget(buildMarkingRow());
  left->addWidget(marking);
  addLists(left, sources);

  root->addWidget(buildRightColumn(sources));
}

QWidget* PartidasAsInsumosWindow::buildRightColumn(const ListWindowSources& sources) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buildAnalysisButton());
  layout->addWidget(pictureButton(makeInsumosButton(sources), "boton_insumos.png", "&Insumos"));
  // The stretch pushes the print, close and help buttons to the bottom of the column.
  layout->addStretch(1);

  auto* close = platform::commandButton("&Cerrar", QStringLiteral("closeButton"));
  // Close rejects the dialog, which ends a modal run.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* help = platform::commandButton("Ayu&da", QStringLiteral("helpButton"));
  platform::connectHelp(this, help, kHelpContext);
  layout->addWidget(makePrintButton());
  layout->addWidget(close);
  layout->addWidget(help);
  return column;
}

std::optional<store::Guide> asInsumosGuideOf(store::Guide guide, const pricing::PricingSession& session) {
  // Any guide other than GUIA 0 and guide 2 gets 9000ED. Example: GUIA 0 gives Merged9000, Guia2
  // gives Rm9000, and Guia6 gives Ed9000.
  store::Guide target = store::Guide::Ed9000;
  if (guide == store::Guide::Guia0) target = store::Guide::Merged9000;
  if (guide == store::Guide::Guia2) target = store::Guide::Rm9000;
  // A target the session has not loaded gives no guide at all, not a fallback.
  if (!session.hasGuide(target)) return std::nullopt;
  return target;
}

void runPartidasAsInsumosWindow(const ListWindowSources& sources, BrowsingState& browsing,
                                platform::QtUserInterface& ui, store::Guide guide, QWidget* parent) {
  browsing.currentAsInsumosList = guide;
  PartidasAsInsumosWindow window(sources, browsing, ui, guide, parent);
  // The minimise box is removed after construction and before the modal run.
  window.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  runModally(window, ui);
}

PartidasAsInsumosWindow* openPartidasAsInsumosBeside(const ListWindowSources& sources, BrowsingState& browsing,
                                                     platform::QtUserInterface& ui, store::Guide guide,
                                                     QWidget* owner) {
  browsing.currentAsInsumosList = guide;
  auto* window = new PartidasAsInsumosWindow(sources, browsing, ui, guide, owner);
  // Deleted on close, so the owner's QPointer becomes null, and a later press opens a new window.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowFlag(Qt::WindowMinimizeButtonHint);
  // Non-modal, so the owning list window stays usable while this one is open.
  window->setWindowModality(Qt::NonModal);
  window->show();
  // The window may be deleted once closed, so a caller that keeps this pointer needs a guard, as
  // the list window's QPointer does.
  return window;
}

}  // namespace baltu::browser::ui
