// The partida comparison as a table for a list view: the rows the core list
// leaves visible, in its order. The list logic is the core's (compare/change_list.h).
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "compare/edition_comparison.h"

namespace baltu::compare::ui {

class ComparisonModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ComparisonModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // The changes and the rows of them shown; the model keeps a reference to the changes.
  void setRows(const std::vector<PartidaChange>* changes, std::vector<std::size_t> rows);
  // The change shown on a row of the view; nullptr past the rows.
  const PartidaChange* changeAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const std::vector<PartidaChange>* changes_ = nullptr;
  std::vector<std::size_t> rows_;
};

}  // namespace baltu::compare::ui
