// The "Detalle de la partida seleccionada" frame: the selected partida's code,
// unit, rendimiento, base price and FCAS, and five lines of its description.
#pragma once

#include <QGroupBox>

#include "store/guide_id.h"
#include "store/record.h"

class QLabel;
class QPlainTextEdit;

namespace baltu::browser::ui {

class SelectedPartidaFrame : public QGroupBox {
  Q_OBJECT

 public:
  // Guide 6 holds its own codes where the others hold COVENIN codes.
  explicit SelectedPartidaFrame(store::Guide guide, QWidget* parent = nullptr);

  void showPartida(const store::Record& partida);
  void blank();

 private:
  QLabel* covenin_;
  QLabel* unit_;
  QLabel* rendimiento_;
  QLabel* basePrice_;
  QLabel* fcas_;
  QPlainTextEdit* description_;
};

}  // namespace baltu::browser::ui
