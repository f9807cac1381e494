// The main list of a partida list window: a table over the window's
// PartidaList with its columns, widths and colours. The rows about to be shown
// are priced before they are drawn (on showing, resizing, scrolling and every
// change of the rows), so drawing never computes and never asks; what pricing
// had to say is shown afterwards.
#pragma once

#include <QTableView>

#include <vector>

#include "browser/partida_list.h"
#include "platform/qt_user_interface.h"
#include "pricing/pricing_session.h"

namespace baltu::browser::ui {

class PartidaListModel;

class PartidaTableView : public QTableView {
  Q_OBJECT

 public:
  // `withCodes`: the /I switch (the code column shows).
  PartidaTableView(PartidaList& list, pricing::PricingSession& session, platform::QtUserInterface& ui, bool withCodes,
                   QWidget* parent = nullptr);

  PartidaListModel* listModel() const { return model_; }

  // Rows reordered, cut or grown (search, filter, sort, reset).
  void rowsRearranged();
  // Marks or recalculated prices changed; every row is drawn again.
  void rowsChanged();
  void setShadingHidden(bool hidden);

  // Prices the rows the view shows now that still read "0,00".
  void priceShownRows();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What each column needs for its heading and its widest text; grown when
  // pricing writes a wider figure.
  void measureColumns();
  void growColumnsFor(int firstRow, int lastRow);
  void fitColumns();

  PartidaList& list_;
  pricing::PricingSession& session_;
  platform::QtUserInterface& ui_;
  PartidaListModel* model_;
  std::vector<int> needed_;
  int descriptionMinimum_ = 0;
};

}  // namespace baltu::browser::ui
