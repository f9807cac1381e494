/*
 * Builds and runs the modal dialog for printing the price analyses of a list. One radio group
 * picks the partidas (selected, marked or all, each with its count), another picks the
 * destination, and the buttons decide the outcome. Each radio button's id is its enum value, so
 * the checked ids turn straight back into an AnalysisPrintRequest. "Im&primir A.P.U." returns that
 * request; the listing button, present only with a runner, hands the current choice to it and
 * closes the dialog only when the runner returns true.
 */
#include "gui/browser/analysis_print_dialog.h"

#include <QButtonGroup>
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

namespace baltu::browser::ui {
namespace {

// Help page of the dialog (resources/help/index.txt).
constexpr int kHelpContext = 10125;

}  // namespace

std::optional<AnalysisPrintRequest> runAnalysisPrintDialog(const PrintChoices& choices, const ListingRunner& runListing,
                                                           QWidget* parent) {
  // An empty runner marks a partidas-as-insumos list: there is no listing button, and the help
  // caption changes.
  const bool partidasAsInsumos = !runListing;
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("analysisPrintDialog"));
  dialog.setWindowTitle(QString::fromUtf8("Baltu - Imprimir Análisis de Precios"));
  dialog.setWindowIcon(platform::programIcon());
  auto* layout = new QVBoxLayout(&dialog);

  auto* which = new QGroupBox(QString::fromUtf8("Imprimir APU de las partidas:"));
  which->setObjectName(QStringLiteral("selectionGroup"));
  auto* whichGrid = new QGridLayout(which);
  auto* selections = new QButtonGroup(&dialog);
  struct Option {
    PrintSelection selection;
    const char* caption;
    const char* name;
    std::size_t count;
    bool enabled;
  };
  // All is always enabled; the other two follow the choices, and the preselected option starts
  // checked.
  const Option options[] = {
      {PrintSelection::Selected, "&Seleccionadas", "selected", choices.selected, choices.selectedEnabled},
      {PrintSelection::Marked, "&Marcadas", "marked", choices.marked, choices.markedEnabled},
      {PrintSelection::All, "&Todas", "all", choices.all, true}};
  int row = 0;
  for (const Option& option : options) {
    auto* button = new QRadioButton(QString::fromUtf8(option.caption));
    button->setObjectName(QString::fromLatin1(option.name));
    button->setEnabled(option.enabled);
    button->setChecked(option.selection == choices.preselected);
    selections->addButton(button, static_cast<int>(option.selection));
    auto* count = new QLabel(QStringLiteral("(%1)").arg(option.count));
    count->setObjectName(QString::fromLatin1(option.name) + QStringLiteral("Count"));
    whichGrid->addWidget(button, row, 0);
    whichGrid->addWidget(count, row, 1);
    ++row;
  }
  // The empty third column takes the spare width, keeping the buttons and counts to the left.
  whichGrid->setColumnStretch(2, 1);

  auto* where = new QGroupBox(QString::fromUtf8("Dirigir impresión hacia:"));
  where->setObjectName(QStringLiteral("destinationGroup"));
  auto* whereLayout = new QVBoxLayout(where);
  auto* destinations = new QButtonGroup(&dialog);
  auto* screen = new QRadioButton(QString::fromUtf8("P&antalla"));
  screen->setObjectName(QStringLiteral("screen"));
  // The screen is the default destination.
  screen->setChecked(true);
  auto* printer = new QRadioButton(QString::fromUtf8("&Impresora"));
  printer->setObjectName(QStringLiteral("printer"));
  destinations->addButton(screen, static_cast<int>(reports::Destination::Screen));
  destinations->addButton(printer, static_cast<int>(reports::Destination::Printer));
  whereLayout->addWidget(screen);
  whereLayout->addWidget(printer);

  auto* choicesRow = new QHBoxLayout;
  // Equal stretch gives each group half of the row.
  choicesRow->addWidget(which, 1);
  choicesRow->addWidget(where, 1);
  layout->addLayout(choicesRow);

  auto* note = new QLabel(QString::fromUtf8(
      "(Si elige el modo de visualizar en pantalla, podrá enviar las partidas a la impresora utilizando el botón de "
      "imprimir ubicado en la barra de menú del visualizador.)"));
  note->setObjectName(QStringLiteral("note"));
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QHBoxLayout;
  auto* print = platform::commandButton("Im&primir A.P.U.", QStringLiteral("printAnalyses"));
  print->setDefault(true);
  buttons->addWidget(print);
  QPushButton* listing = nullptr;
  if (!partidasAsInsumos) {
    listing = platform::commandButton("Imprimir &Listado", QStringLiteral("printListing"));
    buttons->addWidget(listing);
  }
  auto* help = platform::commandButton(partidasAsInsumos ? "Ayu&da" : "&Ayuda", QStringLiteral("helpButton"));
  buttons->addWidget(help);
  auto* cancel = platform::commandButton("&Cancelar", QStringLiteral("cancelButton"));
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  QObject::connect(print, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Reads the checked ids when called, so the listing and the final request both see the buttons
  // as they are at that moment.
  auto choice = [selections, destinations] {
    return AnalysisPrintRequest{static_cast<PrintSelection>(selections->checkedId()),
                                static_cast<reports::Destination>(destinations->checkedId())};
  };
  if (listing != nullptr)
    QObject::connect(listing, &QPushButton::clicked, &dialog, [&] {
      if (runListing(choice())) dialog.reject();
    });
  platform::connectHelp(&dialog, help, kHelpContext);
  // The minimum width is 260 dialog units, turned into pixels for the dialog's font.
  dialog.setMinimumWidth(platform::DialogUnits(dialog.font()).x(260));

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The button groups are children of the dialog on the stack, so they still exist after exec and
  // are freed on return.
  return choice();
}

}  // namespace baltu::browser::ui
