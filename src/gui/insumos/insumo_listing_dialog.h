// "Impresión de Insumos": which kinds, which rows and which paper the insumo
// listing prints. Its choices start afresh at every opening.
#pragma once

#include <QDialog>

#include <optional>

#include "insumos/insumo_list.h"
#include "insumos/insumo_listing.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

namespace baltu::insumos::ui {

class InsumoListingDialog : public QDialog {
  Q_OBJECT

 public:
  // Ticks the kind the insumo window shows and takes its "Mostrar" option.
  InsumoListingDialog(InsumoKind shownKind, InsumoView view, QWidget* parent = nullptr);

  insumos::InsumoListingRequest request() const;

 private:
  std::array<QCheckBox*, 3> kinds_{};
  QButtonGroup* variants_;
  QButtonGroup* papers_;
};

// Shows the dialog; the request when "Im&primir" was chosen.
std::optional<insumos::InsumoListingRequest> runInsumoListingDialog(InsumoKind shownKind, InsumoView view,
                                                                    QWidget* parent);

}  // namespace baltu::insumos::ui
