// The "Tabla de Valores Administrativos" frame of the list windows: the values
// in force with their "(P)"/"(U)" markers, "Cambia&r Valores" and "Excluír
// Equipo" with the square that shows whether the winch is excluded.
#pragma once

#include <QGroupBox>

#include <array>
#include <optional>

#include "platform/qt_user_interface.h"
#include "pricing/pricing_session.h"
#include "store/guide_id.h"

class QLabel;

namespace baltu::pricing::ui {

class AdminPanelFrame : public QGroupBox {
  Q_OBJECT

 public:
  // `openGuide`: the guide of the window holding the frame, priced again
  // whole when the values change.
  AdminPanelFrame(PricingSession& session, platform::QtUserInterface& ui, std::optional<store::Guide> openGuide,
                  QWidget* parent = nullptr);

  // The values in force and the square again (they may have changed in another window).
  void refresh();

 signals:
  // The values were saved and recalculated in one of the two windows.
  void valuesChanged();
  // One of the two windows was closed, saved or not.
  void dialogClosed();

 private:
  void changeValues();
  void excludeEquipment();
  void closed(bool saved);

  PricingSession& session_;
  platform::QtUserInterface& ui_;
  std::optional<store::Guide> openGuide_;
  std::array<QLabel*, 5> values_{};
  std::array<QLabel*, 5> markers_{};
  QLabel* equipmentSquare_ = nullptr;
};

}  // namespace baltu::pricing::ui
