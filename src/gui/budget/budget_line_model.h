// The budget's lines as the window's list shows them: seven columns, each
// line's colours and font by its status.
#pragma once

#include <QAbstractTableModel>

#include "budget/budget_document.h"

namespace baltu::budget::ui {

inline constexpr int kDescriptionColumn = 2;
inline constexpr int kQuantityColumn = 4;

class BudgetLineModel : public QAbstractTableModel {
 public:
  explicit BudgetLineModel(const BudgetDocument& document, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The lines changed (any edit, an opened file).
  void reload();

 private:
  const BudgetDocument& document_;
};

// The guide whose code column is titled "CODIGO" rather than "COVENIN".
bool codeIsCodigo(store::Guide guide);

// The widths of the seven columns, in the window's units.
int columnWidth(int column);

}  // namespace baltu::budget::ui
