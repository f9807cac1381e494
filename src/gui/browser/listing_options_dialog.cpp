#include "gui/browser/listing_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/frame_widgets.h"
#include "platform/help.h"
#include "platform/screen.h"

namespace baltu::browser::ui {
namespace {

// Help page of the dialog (resources/help/index.txt).
constexpr int kHelpContext = 10127;

bool isFileOutput(ListingOutput output) {
  return output == ListingOutput::TextFile || output == ListingOutput::CsvFile;
}

}  // namespace

ListingOptionsDialog::ListingOptionsDialog(const ListingOptions& kept, ListingOutput opening, store::Guide guide,
                                           bool sortByCode, QWidget* parent)
    : QDialog(parent), kept_(kept) {
  setObjectName(QStringLiteral("listingOptionsDialog"));
  setWindowTitle(QStringLiteral("Baltu - Imprimir Listado de partidas"));
  setWindowIcon(platform::programIcon());
  auto* layout = new QVBoxLayout(this);

  auto* note = new QLabel(QString::fromUtf8(
      "Esta opción le permite imprimir un listado de las partidas contenidas en la presente guía sin los análisis "
      "de precios unitarios."));
  note->setObjectName(QStringLiteral("note"));
  note->setWordWrap(true);
  QPalette darkBlue = note->palette();
  darkBlue.setColor(QPalette::WindowText, QColor(0, 0, 128));
  note->setPalette(darkBlue);
  layout->addWidget(note);

  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  boxes_ = new QVBoxLayout;
  columns->addLayout(boxes_, 1);
  boxes_->addWidget(new QLabel(QString::fromUtf8("Incluír las siguientes opciones:")));
  struct Field {
    const char* caption;
    const char* name;
    bool ListingOptions::*field;
  };
  const bool guia6 = guide == store::Guide::Guia6;
  const Field fields[] = {
      {"Fecha de la Edición", "editionDate", &ListingOptions::editionDate},
      {"Código de la partida", "partidaCode", &ListingOptions::partidaCode},
      {"Descripción", "description", &ListingOptions::description},
      {guia6 ? "Código" : "Código COVENIN", "covenin", &ListingOptions::covenin},
      {"Unidad", "unit", &ListingOptions::unit},
      {"Rendimiento", "rendimiento", &ListingOptions::rendimiento},
      {"Precio Unitario base", "basePrice", &ListingOptions::basePrice},
      {"Precio Unitario recalculado", "recalculatedPrice", &ListingOptions::recalculatedPrice},
      {"F.C.A.S. 1 (Incluyendo Cestaticket)", "fcas1", &ListingOptions::fcas1},
      {"F.C.A.S. 2 (No incluye Cestaticket)", "fcas2", &ListingOptions::fcas2},
  };
  for (const Field& field : fields) {
    // The partida code exists only while the insumos are sorted by code (/I).
    if (field.field == &ListingOptions::partidaCode && !sortByCode) continue;
    fields_.push_back({field.field, addBox(QString::fromUtf8(field.caption), field.name, kept.*field.field)});
  }
  auto* separator = new QFrame;
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  boxes_->addWidget(separator);
  openWhenSaved_ = addBox(QStringLiteral("Abrir al terminar de guardar"), "openWhenSaved", kept.openWhenSaved);
  borders_ = addBox(QString::fromUtf8("Imprimir líneas de marcos y bordes"), "borders", kept.borders);
  boxes_->addStretch(1);

  auto* right = new QVBoxLayout;
  columns->addLayout(right);
  auto* frame = new QGroupBox(QStringLiteral("Imprimir a"));
  frame->setObjectName(QStringLiteral("outputGroup"));
  auto* frameLayout = new QVBoxLayout(frame);
  outputs_ = new QButtonGroup(this);
  struct Output {
    ListingOutput output;
    const char* caption;
    const char* name;
  };
  const Output outputs[] = {{ListingOutput::TextFile, "Archivo de texto", "textFile"},
                            {ListingOutput::CsvFile, "Archivo comp. Excel", "csvFile"},
                            {ListingOutput::Screen, "Pantalla", "screen"},
                            {ListingOutput::Printer, "Impresora", "printer"}};
  for (const Output& output : outputs) {
    auto* button = new QRadioButton(QString::fromUtf8(output.caption));
    button->setObjectName(QString::fromLatin1(output.name));
    outputs_->addButton(button, static_cast<int>(output.output));
    frameLayout->addWidget(button);
  }
  right->addWidget(frame);
  auto* proceed = platform::commandButton("Continuar", QStringLiteral("continueButton"));
  proceed->setDefault(true);
  auto* help = platform::commandButton("Ayuda", QStringLiteral("helpButton"));
  auto* cancel = platform::commandButton("&Cancelar", QStringLiteral("cancelButton"));
  right->addWidget(proceed);
  right->addWidget(help);
  right->addWidget(cancel);
  right->addStretch(1);

  connect(outputs_, &QButtonGroup::idClicked, this, &ListingOptionsDialog::outputChosen);
  // The borders switch follows its box at once, so a later file output keeps it.
  connect(borders_, &QCheckBox::clicked, this, [this](bool checked) { kept_.borders = checked; });
  connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  platform::connectHelp(this, help, kHelpContext);

  outputs_->button(static_cast<int>(opening))->setChecked(true);
  outputChosen(static_cast<int>(opening));
  setMinimumWidth(platform::DialogUnits(font()).x(250));
}

QCheckBox* ListingOptionsDialog::addBox(const QString& caption, const char* name, bool checked) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  boxes_->addWidget(box);
  return box;
}

void ListingOptionsDialog::outputChosen(int output) {
  const bool file = isFileOutput(static_cast<ListingOutput>(output));
  borders_->setEnabled(!file);
  borders_->setChecked(!file && kept_.borders);
  openWhenSaved_->setEnabled(file);
  openWhenSaved_->setChecked(file && kept_.openWhenSaved);
}

ListingOptions ListingOptionsDialog::chosen() const {
  ListingOptions options = kept_;
  options.output = static_cast<ListingOutput>(outputs_->checkedId());
  for (const FieldBox& field : fields_) options.*field.field = field.box->isChecked();
  if (borders_->isEnabled()) options.borders = borders_->isChecked();
  if (openWhenSaved_->isEnabled()) options.openWhenSaved = openWhenSaved_->isChecked();
  return options;
}

std::optional<ListingOptions> runListingOptionsDialog(const ListingOptions& kept, ListingOutput opening,
                                                      store::Guide guide, bool sortByCode, QWidget* parent) {
  ListingOptionsDialog dialog(kept, opening, guide, sortByCode, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

}  // namespace baltu::browser::ui
