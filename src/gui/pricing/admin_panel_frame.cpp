/*
 * Builds the administrative values frame: five caption, value and marker rows filled from
 * adminPanelLines, plus two buttons that open the administrative values dialog and the winch
 * dialog. Both buttons run their dialog under a RecalculationProgress and then go through closed.
 * closed refreshes the labels from the shared PricingSession, emits valuesChanged only when the
 * dialog reports a save, and always emits dialogClosed. refresh reads everything from the session,
 * so it can be called at any time after construction to pick up changes made in another window.
 */
#include "gui/pricing/admin_panel_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "gui/pricing/admin_values_dialog.h"
#include "gui/pricing/recalculation_progress.h"
#include "gui/pricing/winch_dialog.h"
#include "platform/frame_widgets.h"
#include "platform/text_conversion.h"
#include "pricing/admin_panel.h"

namespace baltu::pricing::ui {

AdminPanelFrame::AdminPanelFrame(PricingSession& session, platform::QtUserInterface& ui,
                                 std::optional<store::Guide> openGuide, QWidget* parent)
    : QGroupBox(QString::fromUtf8("Tabla de Valores Administrativos"), parent),
      session_(session),
      ui_(ui),
      openGuide_(openGuide) {
  setObjectName(QStringLiteral("adminFrame"));
  auto* grid = new QGridLayout(this);
  platform::tightenRows(grid);
  // refresh writes lines[i] into values_[i] and markers_[i], so adminPanelLines must give at most
  // five lines, in this caption order.
  static constexpr std::array<const char*, 5> kCaptions = {
      "Administración (%): ", "Utilidad (%): ", "I.V.A. (%): ", "F.C.A.S. (%): ", "Bono Alimenticio (Bs): "};
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const int row = static_cast<int>(i);
    grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[i])), row, 0);
    values_[i] = platform::valueLabel(QStringLiteral("adminValue%1").arg(i));
    values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(values_[i], row, 1);
    markers_[i] = new QLabel;
    markers_[i]->setObjectName(QStringLiteral("adminMarker%1").arg(i));
    grid->addWidget(markers_[i], row, 2);
  }
  auto* change = platform::commandButton("Cambia&r Valores", QStringLiteral("changeValues"));
  connect(change, &QPushButton::clicked, this, &AdminPanelFrame::changeValues);
  // The command buttons sit in rows 5 and 6, below the five caption rows 0–4, and span all three
  // columns.
  grid->addWidget(change, 5, 0, 1, 3);
  auto* exclude = platform::commandButton("Excluír Equipo", QStringLiteral("excludeEquipment"));
  connect(exclude, &QPushButton::clicked, this, &AdminPanelFrame::excludeEquipment);
  equipmentSquare_ = new QLabel;
  equipmentSquare_->setObjectName(QStringLiteral("equipmentSquare"));
  equipmentSquare_->setFixedSize(12, 12);
  equipmentSquare_->setAutoFillBackground(true);
  auto* excludeRow = new QHBoxLayout;
  excludeRow->addWidget(exclude, 1);
  excludeRow->addWidget(equipmentSquare_);
  grid->addLayout(excludeRow, 6, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  // Runs last so every label and the square exist before being filled; the frame shows the values
  // in force from the start.
  refresh();
}

void AdminPanelFrame::refresh() {
  const auto lines = adminPanelLines(session_.admin());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    values_[i]->setText(platform::fromCp1252(lines[i].value));
    markers_[i]->setText(platform::fromCp1252(lines[i].marker));
    markers_[i]->setEnabled(lines[i].markerEnabled);
  }
  // Red while the winch is excluded, green otherwise.
  const bool excluded = session_.settings().winchExcluded();
  QPalette palette = equipmentSquare_->palette();
  palette.setColor(QPalette::Window, excluded ? QColor(255, 0, 0) : QColor(0, 128, 0));
  equipmentSquare_->setPalette(palette);
  // Also exposes the state as the dynamic property "excluded", readable without inspecting the
  // palette colour.
  equipmentSquare_->setProperty("excluded", excluded);
}

void AdminPanelFrame::changeValues() {
  // The progress object lives until this method returns, so it is destroyed after closed has
  // emitted its signals.
  RecalculationProgress progress(ui_, window());
  closed(runAdminValuesDialog(session_, ui_, openGuide_, window()));
}

void AdminPanelFrame::excludeEquipment() {
  RecalculationProgress progress(ui_, window());
  closed(runWinchDialog(session_, ui_, openGuide_, window()));
}

// saved is the dialog's result, true only when it stored and recalculated the values.
void AdminPanelFrame::closed(bool saved) {
  refresh();
  if (saved) emit valuesChanged();
  emit dialogClosed();
}

}  // namespace baltu::pricing::ui
