// "Baltu - Imprimir Listado de partidas": which fields the partida listing
// carries and where it goes (a text file, a CSV file, the preview or the
// printer), with the borders of the printed table and opening a saved file.
#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "browser/listing_options.h"
#include "store/guide_id.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QVBoxLayout;

namespace baltu::browser::ui {

class ListingOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the kept options, with the output set to the screen or the printer as
  // `opening` says. The partida code is offered only with `sortByCode` (/I);
  // the COVENIN box reads "Código" in Guía 6.
  ListingOptionsDialog(const ListingOptions& kept, ListingOutput opening, store::Guide guide, bool sortByCode,
                       QWidget* parent = nullptr);

  // The options as "Continuar" keeps them: the output and every box. A box the
  // chosen output disables keeps its kept state (the borders of the printed
  // table survive a file export, opening a file survives a preview).
  ListingOptions chosen() const;

 private:
  void outputChosen(int output);
  QCheckBox* addBox(const QString& caption, const char* name, bool checked);

  ListingOptions kept_;
  QButtonGroup* outputs_ = nullptr;
  QCheckBox* borders_ = nullptr;
  QCheckBox* openWhenSaved_ = nullptr;
  struct FieldBox {
    bool ListingOptions::*field;
    QCheckBox* box;
  };
  std::vector<FieldBox> fields_;
  QVBoxLayout* boxes_ = nullptr;
};

// Runs the dialog modally: the chosen options after "Continuar", nothing after
// "&Cancelar" or the close box.
std::optional<ListingOptions> runListingOptionsDialog(const ListingOptions& kept, ListingOutput opening,
                                                      store::Guide guide, bool sortByCode, QWidget* parent);

}  // namespace baltu::browser::ui
