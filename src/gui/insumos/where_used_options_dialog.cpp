/*
 * Builds and runs the modal options dialog of the where-used views: insumo and partida field check
 * boxes, the file type, open-after-save and the print destination. On "Continuar" it copies the
 * choices into a WhereUsedOptions. The offer decides the caption, which code boxes appear and
 * which controls are enabled. The kept options give every control its starting state. While the
 * groups are built, each check box is paired with a pointer to the bool member it edits, so
 * reading the choices back is a single loop over those pairs.
 */
#include "gui/insumos/where_used_options_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/frame_widgets.h"
#include "platform/help.h"
#include "platform/screen.h"

namespace baltu::insumos::ui {
namespace {

constexpr int kOptionsHelpContext = 10115;

// Gives four captions from the two choices. For example, Save with the multiple view gives
// "Guardar Insumos en Partidas - Vista Múltiple".
QString caption(const WhereUsedOptionsOffer& offer) {
  const bool save = offer.mode == WhereUsedMode::Save;
  const bool simple = offer.view == insumos::WhereUsedView::Simple;
  return QString::fromUtf8(save ? "Guardar Insumos en Partidas - " : "Imprimir Insumos en Partidas - ") +
         QString::fromUtf8(simple ? "Vista Simple" : "Vista Múltiple");
}

// One candidate check box: its label, the WhereUsedOptions flag it edits through a pointer to
// member, and whether the offer shows it.
struct Box {
  const char* text;
  bool insumos::WhereUsedOptions::*member;
  bool shown;
};

// Adds a box only when it is shown, starting from the option's current value, and records the box
// with its member. A hidden box's option is never written back, so it keeps its kept value.
QGroupBox* group(const char* title, const std::vector<Box>& boxes, insumos::WhereUsedOptions& options,
                 std::vector<std::pair<QCheckBox*, bool insumos::WhereUsedOptions::*>>& checks) {
  auto* box = new QGroupBox(QString::fromUtf8(title));
  auto* layout = new QVBoxLayout(box);
  for (const Box& b : boxes) {
    if (!b.shown) continue;
    auto* check = new QCheckBox(QString::fromUtf8(b.text));
    check->setChecked(options.*b.member);
    layout->addWidget(check);
    checks.emplace_back(check, b.member);
  }
  // The stretch keeps the boxes at the top when the other group is taller.
  layout->addStretch(1);
  return box;
}

}  // namespace

std::optional<insumos::WhereUsedOptions> runWhereUsedOptionsDialog(const WhereUsedOptionsOffer& offer,
                                                                   const insumos::WhereUsedOptions& kept,
                                                                   QWidget* parent) {
  using O = insumos::WhereUsedOptions;
  // Works on a copy, so Cancelar returns nothing and the caller's options stay as they were.
  insumos::WhereUsedOptions options = kept;
  const bool save = offer.mode == WhereUsedMode::Save;
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("whereUsedOptionsDialog"));
  dialog.setWindowTitle(caption(offer));
  dialog.setWindowIcon(platform::programIcon());
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(
      new QLabel(QString::fromUtf8(save ? "Seleccione los campos a guardar:" : "Seleccione los campos a imprimir:")));

  std::vector<std::pair<QCheckBox*, bool O::*>> checks;
  auto* groups = new QHBoxLayout;
  // Only the two code boxes depend on the offer; every other field box is always shown.
  groups->addWidget(group("Insumo",
                          {{"Código del Insumo", &O::insumoCode, offer.insumoCode},
                           {"Descripción", &O::insumoDescription, true},
                           {"Costo", &O::cost, true},
                           {"Depreciación", &O::depreciation, true},
                           {"Unidad", &O::insumoUnit, true},
                           {"Fecha última actualización", &O::lastUpdate, true},
                           {"Tipo de Insumo", &O::type, true},
                           {"Proveedor", &O::supplier, true}},
                          options, checks));
  groups->addWidget(group("Partida",
                          {{"Código de la Partida", &O::partidaCode, offer.partidaCode},
                           {offer.guideSix ? "Código" : "Código COVENIN", &O::covenin, true},
                           {"Descripción de la Partida", &O::description, true},
                           {"Unidad", &O::unit, true},
                           {"Rendimiento", &O::rendimiento, true},
                           {"Precio Unitario Base", &O::basePrice, true},
                           {"Precio Unitario Recalculado", &O::recalculatedPrice, true},
                           {"F.C.A.S. (Incluye Bono alimenticio)", &O::fcas1, true},
                           {"F.C.A.S.2 (No incluye Bono alimenticio)", &O::fcas2, true}},
                          options, checks));
  layout->addLayout(groups);

  auto* bottom = new QHBoxLayout;
  auto* fileBox = new QGroupBox(QString::fromUtf8("Tipo de archivo:"));
  auto* fileLayout = new QVBoxLayout(fileBox);
  auto* text = new QRadioButton(QStringLiteral("Texto"));
  text->setObjectName(QStringLiteral("textFile"));
  auto* csv = new QRadioButton(QStringLiteral("CSV - Compatible con Excel"));
  csv->setObjectName(QStringLiteral("csvFile"));
  (options.textFile ? text : csv)->setChecked(true);
  auto* openWhenSaved = new QCheckBox(QStringLiteral("Abrir al terminar de guardar"));
  openWhenSaved->setObjectName(QStringLiteral("openWhenSaved"));
  openWhenSaved->setChecked(options.openWhenSaved);
  // Open-after-save applies only to saving, and the destination box only to printing. A disabled
  // control still returns the value it started with.
  openWhenSaved->setEnabled(save);
  fileLayout->addWidget(text);
  fileLayout->addWidget(csv);
  fileLayout->addWidget(openWhenSaved);
  auto* printBox = new QGroupBox(QString::fromUtf8("Imprimir hacia:"));
  auto* printLayout = new QVBoxLayout(printBox);
  auto* screen = new QRadioButton(QStringLiteral("Pantalla"));
  screen->setObjectName(QStringLiteral("toScreen"));
  auto* printer = new QRadioButton(QStringLiteral("Impresora"));
  printer->setObjectName(QStringLiteral("toPrinter"));
  (options.toScreen ? screen : printer)->setChecked(true);
  printLayout->addWidget(screen);
  printLayout->addWidget(printer);
  printLayout->addStretch(1);
  printBox->setEnabled(!save);
  bottom->addWidget(fileBox);
  bottom->addWidget(printBox);
  layout->addLayout(bottom);

  auto* buttons = new QHBoxLayout;
  // As the default button, Continuar is also triggered by Enter.
  QPushButton* go = platform::commandButton("Continuar", QStringLiteral("continueButton"));
  go->setDefault(true);
  QPushButton* help = platform::commandButton("Ayuda", QStringLiteral("helpButton"));
  QPushButton* cancel = platform::commandButton("Cancelar", QStringLiteral("cancelButton"));
  buttons->addStretch(1);
  buttons->addWidget(go);
  buttons->addWidget(help);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(go, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  platform::connectHelp(&dialog, help, kOptionsHelpContext);

  // A rejected dialog (Cancelar, Esc or the close box) returns nullopt before any control is read.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Writes back only the boxes that were shown, through their recorded member pointers.
  for (const auto& [check, member] : checks) options.*member = check->isChecked();
  options.textFile = text->isChecked();
  options.openWhenSaved = openWhenSaved->isChecked();
  // The destination is read even in save mode, where its disabled buttons still hold the kept
  // choice.
  options.toScreen = screen->isChecked();
  return options;
}

}  // namespace baltu::insumos::ui
