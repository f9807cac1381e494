#include "gui/insumos/insumo_listing_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/screen.h"

namespace baltu::insumos::ui {
namespace {

constexpr int kListingHelpContext = 10149;

}  // namespace

InsumoListingDialog::InsumoListingDialog(InsumoKind shownKind, InsumoView view, QWidget* parent)
    : QDialog(parent), variants_(new QButtonGroup(this)), papers_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("insumoListingDialog"));
  setWindowTitle(QString::fromUtf8("Impresión de Insumos"));
  setWindowIcon(platform::programIcon());
  auto* layout = new QVBoxLayout(this);

  auto* kindFrame = new QGroupBox(QString::fromUtf8("Imprimir listado(s)"));
  auto* kindLayout = new QVBoxLayout(kindFrame);
  const char* const kindCaptions[3] = {"&Materiales", "&Equipos", "Mano de &Obra"};
  const char* const kindNames[3] = {"materials", "equipment", "labour"};
  for (std::size_t i = 0; i < 3; ++i) {
    kinds_[i] = new QCheckBox(QString::fromUtf8(kindCaptions[i]));
    kinds_[i]->setObjectName(QString::fromLatin1(kindNames[i]));
    kindLayout->addWidget(kinds_[i]);
  }
  kinds_[static_cast<std::size_t>(shownKind)]->setChecked(true);

  auto* variantFrame = new QGroupBox(QString::fromUtf8("Opciones de Impresión"));
  auto* variantLayout = new QVBoxLayout(variantFrame);
  const char* const variantCaptions[4] = {"&Todos", "&Simples", "Comp&uestos", "Se&leccionados"};
  const char* const variantNames[4] = {"all", "simple", "compound", "selected"};
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(variantCaptions[i]));
    option->setObjectName(QString::fromLatin1(variantNames[i]));
    variants_->addButton(option, i + 1);
    variantLayout->addWidget(option);
  }
  variants_->button(static_cast<int>(view))->setChecked(true);

  auto* paperFrame = new QGroupBox(QString::fromUtf8("Tamaño del Papel"));
  auto* paperLayout = new QVBoxLayout(paperFrame);
  auto* carta = new QRadioButton(QString::fromUtf8("C&arta (8,5\" x 11\")"));
  carta->setObjectName(QStringLiteral("carta"));
  auto* extra = new QRadioButton(QString::fromUtf8("E&xtra Oficio (8,5\" x 14\")"));
  extra->setObjectName(QStringLiteral("extraOficio"));
  papers_->addButton(carta, static_cast<int>(reports::Paper::Carta));
  papers_->addButton(extra, static_cast<int>(reports::Paper::ExtraOficio));
  paperLayout->addWidget(carta);
  paperLayout->addWidget(extra);
  carta->setChecked(true);

  auto* frames = new QHBoxLayout;
  frames->addWidget(kindFrame);
  frames->addWidget(variantFrame);
  frames->addWidget(paperFrame);
  layout->addLayout(frames);

  auto* buttons = new QHBoxLayout;
  auto* print = new QPushButton(QString::fromUtf8("Im&primir"));
  print->setObjectName(QStringLiteral("printButton"));
  print->setDefault(true);
  auto* help = new QPushButton(QString::fromUtf8("Ayu&da"));
  help->setObjectName(QStringLiteral("helpButton"));
  auto* cancel = new QPushButton(QString::fromUtf8("&Cancelar"));
  cancel->setObjectName(QStringLiteral("cancelButton"));
  connect(print, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  platform::connectHelp(this, help, kListingHelpContext);
  buttons->addStretch(1);
  buttons->addWidget(print);
  buttons->addWidget(help);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

insumos::InsumoListingRequest InsumoListingDialog::request() const {
  insumos::InsumoListingRequest request;
  for (std::size_t i = 0; i < 3; ++i) request.kinds[i] = kinds_[i]->isChecked();
  request.variant = static_cast<insumos::ListingVariant>(variants_->checkedId());
  request.paper = static_cast<reports::Paper>(papers_->checkedId());
  return request;
}

std::optional<insumos::InsumoListingRequest> runInsumoListingDialog(InsumoKind shownKind, InsumoView view,
                                                                    QWidget* parent) {
  InsumoListingDialog dialog(shownKind, view, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.request();
}

}  // namespace baltu::insumos::ui
