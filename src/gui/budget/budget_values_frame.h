// A "Valores Administrativos" frame of the budget window: the six values of
// one value set (the program's or the budget's) with their units, and
// "Cambiar", which opens that set's dialog.
#pragma once

#include <QGroupBox>

#include <array>

#include "budget/budget_document.h"

class QLabel;
class QPushButton;

namespace baltu::budget::ui {

class BudgetValuesFrame : public QGroupBox {
  Q_OBJECT

 public:
  // `key` names the children ("program", "budget") for the tests.
  BudgetValuesFrame(const QString& title, const QString& key, QWidget* parent = nullptr);

  void show(const BudgetValues& values);
  QPushButton* changeButton() const { return change_; }

 private:
  std::array<QLabel*, 6> values_{};
  std::array<QLabel*, 6> units_{};
  QPushButton* change_ = nullptr;
};

}  // namespace baltu::budget::ui
