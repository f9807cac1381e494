// The insumo list window's table: the columns of the kind shown, answered from
// the window's InsumoList; each cell is a blank, the field and a blank.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "insumos/insumo_list.h"

namespace baltu::insumos::ui {

struct InsumoColumn {
  QString title;
  std::size_t field = 0;  // column k of the layout shows field Fk
  Qt::Alignment alignment = Qt::AlignLeft;
};

class InsumoListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit InsumoListModel(const InsumoList& list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // A new kind: its columns, and every row again.
  void setColumns(std::vector<InsumoColumn> columns);
  // Rows reordered, cut or refilled (view, search, filter).
  void rowsRearranged();
  // "Ocultar líneas Guía": even rows lose their grey.
  void setShadingHidden(bool hidden);
  bool shadingHidden() const { return shadingHidden_; }

 private:
  const InsumoList& list_;
  std::vector<InsumoColumn> columns_;
  bool shadingHidden_ = false;
};

}  // namespace baltu::insumos::ui
