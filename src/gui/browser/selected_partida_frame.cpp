/*
 * A frame of labelled values for the selected partida. The constructor lays out one caption and
 * one value label per row, choosing the rows and their captions by guide, and then adds a
 * read-only description box sized for five lines. showPartida fills every label and the
 * description from the record, trimmed and converted from Windows-1252. blank clears the same
 * labels, including the hidden COVENIN one.
 */
#include "gui/browser/selected_partida_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <vector>

#include "platform/frame_widgets.h"
#include "platform/screen.h"
#include "platform/text_conversion.h"
#include "store/tables.h"
#include "store/text.h"

namespace baltu::browser::ui {

SelectedPartidaFrame::SelectedPartidaFrame(store::Guide guide, QWidget* parent)
    : QGroupBox(QString::fromUtf8("Detalle de la partida seleccionada"), parent),
      covenin_(platform::valueLabel(QStringLiteral("coveninValue"))),
      unit_(platform::valueLabel(QStringLiteral("unitValue"))),
      rendimiento_(platform::valueLabel(QStringLiteral("rendimientoValue"))),
      basePrice_(platform::valueLabel(QStringLiteral("basePriceValue"))),
      fcas_(platform::valueLabel(QStringLiteral("fcasValue"))),
      description_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("selectedFrame"));
  auto* grid = new QGridLayout(this);
  platform::tightenRows(grid);
  // The partidas-as-insumos lists have no COVENIN line and their own captions.
  std::vector<std::pair<const char*, QLabel*>> rows;
  if (store::isPartidasAsInsumosGuide(guide)) {
    rows = {{"Unidad de medida: ", unit_},
            {"Rendimiento: ", rendimiento_},
            {platform::largeLayout(this) ? "Precio Unitario Base (Bs.): " : "P. Unitario Base (Bs.): ", basePrice_},
            {"    F.C.A.S. (%): ", fcas_}};
    // showPartida and blank still write to the COVENIN label, so it is kept, hidden. Its parent is
    // set to the frame because it is never added to the grid, and so it is deleted with the frame.
    covenin_->setParent(this);
    covenin_->hide();
  } else {
    // Guide 6 gets the plain "Código: " caption; every other guide gets "Código COVENIN: ".
    rows = {{guide == store::Guide::Guia6 ? "Código: " : "Código COVENIN: ", covenin_},
            {"Unidad de medida: ", unit_},
            {"Rendimiento: ", rendimiento_},
            {"P. Unitario Base Bs.: ", basePrice_},
            {"F.C.A.S. (%): ", fcas_}};
  }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(rows[static_cast<std::size_t>(i)].first)), i, 0);
    grid->addWidget(rows[static_cast<std::size_t>(i)].second, i, 1);
  }
  description_->setObjectName(QStringLiteral("description"));
  description_->setReadOnly(true);
  // Five lines of the description, whole.
  const int margins = 2 * (description_->frameWidth() + static_cast<int>(description_->document()->documentMargin()));
  description_->setFixedHeight(QFontMetrics(font()).lineSpacing() * 5 + margins);
  description_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The description spans both columns in the row after the last value.
  grid->addWidget(description_, static_cast<int>(rows.size()), 0, 1, 2);
  // Only the value column takes spare width.
  grid->setColumnStretch(1, 1);
}

void SelectedPartidaFrame::showPartida(const store::Record& partida) {
  namespace f = store::field;
  // Fields are trimmed before conversion, so padding in the record never reaches the labels.
  auto show = [](QLabel* label, std::string_view value) { label->setText(platform::fromCp1252(store::trim(value))); };
  show(covenin_, partida.field(f::kCovenin));
  show(unit_, partida.field(f::kPartidaUnit));
  show(rendimiento_, partida.field(f::kRendimiento));
  show(basePrice_, partida.field(f::kBasePrice));
  show(fcas_, partida.field(f::kFcas1));
  description_->setPlainText(platform::fromCp1252(store::trim(partida.field(f::kDescription))));
}

void SelectedPartidaFrame::blank() {
  for (QLabel* label : {covenin_, unit_, rendimiento_, basePrice_, fcas_}) label->setText(QStringLiteral(" "));
  description_->setPlainText(QStringLiteral(" "));
}

}  // namespace baltu::browser::ui
