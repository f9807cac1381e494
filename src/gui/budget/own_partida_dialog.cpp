/*
 * Runs the modal dialog that adds or edits an own partida, one the user types because it is not in
 * the guide list. The constructor fills the boxes from start, and the quantity and price boxes
 * refresh the total through typedTotalText on every change. The verify button looks the code up
 * with session_.findPartidaLike and can ask markInList_ to mark the found partida. Confirm runs
 * session_.checkOwnPartida on the typed fields and closes the dialog only when the result is Ok.
 * askOwnPartida reads typed() after exec() while the dialog still exists.
 */
#include "gui/budget/own_partida_dialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "budget/line_entry.h"
#include "gui/budget/budget_help.h"
#include "gui/budget/budget_line_model.h"
#include "gui/budget/limited_entry.h"
#include "platform/frame_widgets.h"
#include "platform/help.h"
#include "platform/text_conversion.h"
#include "store/record.h"
#include "store/tables.h"
#include "store/text.h"

namespace baltu::budget::ui {

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds a Yes/No message around a body that is already converted. Both "mark in the list?"
// questions use it.
store::Message question(std::string body, store::MessageIcon icon) {
  store::Message message;
  message.text = std::move(body);
  message.icon = icon;
  message.buttons = store::MessageButtons::YesNo;
  return message;
}

// Holds references to the session, the ui and markInList for its whole life. askOwnPartida creates
// it on the stack, so the caller's objects outlive it.
class OwnPartidaDialog : public QDialog {
 public:
  OwnPartidaDialog(OwnPartidaMode mode, const std::string& number, const OwnPartida& start,
                   const BudgetSession& session, store::UserInterface& ui, const MarkInList& markInList,
                   QWidget* parent)
      : QDialog(parent),
        mode_(mode),
        session_(session),
        ui_(ui),
        markInList_(markInList),
        codigo_(codeIsCodigo(session.document().guide)) {
    setObjectName(QStringLiteral("ownPartidaDialog"));
    const bool add = mode == OwnPartidaMode::Add;
    setWindowTitle(
        text(add ? "Baltu - Presupuesto - Añadir Partida propia" : "Baltu - Presupuesto - Editar Partida propia"));
    auto* intro = new QLabel(text(add ? "Esta opción le permite añadir a este presupuesto una \n"
                                        "partida que NO exista en las Guías Referenciales de Costos."
                                      : "Esta opción le permite editar una \npartida creada por usted."));
    intro->setObjectName(QStringLiteral("ownIntro"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds a caption and its box in the current row and then advances row. This is why the code
    // below uses row - 1 to reach the row just added.
    auto caption = [&](const char* words, QWidget* box) {
      auto* label = new QLabel(text(words));
      label->setBuddy(box);
      grid->addWidget(label, row, 0);
      grid->addWidget(box, row++, 1);
    };
    QLabel* numberLabel = platform::valueLabel(QStringLiteral("ownNumber"));
    numberLabel->setText(platform::fromCp1252(number));
    grid->addWidget(new QLabel(text("Partida Nº:")), row, 0);
    grid->addWidget(numberLabel, row++, 1);

    code_ = box("ownCode", start.code);
    code_->setMaxLength(static_cast<int>(kOwnCodeLength));
    caption(codigo_ ? " CODIGO:" : "COVENIN:", code_);
    auto* verify = platform::commandButton("      &V", QStringLiteral("verifyButton"));
    auto* verifyRow = new QHBoxLayout;
    verifyRow->addWidget(verify);
    auto* verifyLabel = new QLabel(text("&Verificar que no existe en el listado"));
    verifyLabel->setBuddy(verify);
    verifyRow->addWidget(verifyLabel);
    grid->addLayout(verifyRow, row - 1, 2);
    connect(verify, &QPushButton::clicked, this, &OwnPartidaDialog::verify);

    unit_ = box("ownUnit", start.unit);
    unit_->setMaxLength(static_cast<int>(kOwnUnitLength));
    caption("Unidad:", unit_);
    quantity_ = new LimitedNumberEntry(kQuantityDigits);
    quantity_->setObjectName(QStringLiteral("ownQuantity"));
    // An empty start quantity or price opens as 0,00.
    quantity_->setText(platform::fromCp1252(start.quantity.empty() ? "0,00" : start.quantity));
    caption("Cantidad:", quantity_);
    price_ = new LimitedNumberEntry(kOwnPriceDigits);
    price_->setObjectName(QStringLiteral("ownPrice"));
    price_->setText(platform::fromCp1252(start.unitPrice.empty() ? "0,00" : start.unitPrice));
    caption("Precio Unitario Bs.:", price_);
    grid->addWidget(new QLabel(text("(NO INCLUYA EL I.V.A.)")), row - 1, 2);
    total_ = platform::valueLabel(QStringLiteral("ownTotal"));
    grid->addWidget(new QLabel(text("TOTAL Bs.:")), row, 0);
    grid->addWidget(total_, row++, 1);
    description_ = new QPlainTextEdit(platform::fromCp1252(start.description));
    description_->setObjectName(QStringLiteral("ownDescription"));
    description_->setTabChangesFocus(true);
    description_->setFixedHeight(90);
    grid->addWidget(new QLabel(text("Descripción:")), row, 0, Qt::AlignTop);
    // The description spans columns 1 and 2, under both the boxes and the notes beside them.
    grid->addWidget(description_, row++, 1, 1, 2);
    connect(quantity_, &QLineEdit::textChanged, this, &OwnPartidaDialog::showTotal);
    connect(price_, &QLineEdit::textChanged, this, &OwnPartidaDialog::showTotal);
    // The boxes got their text before these connections existed, so the first total has to be
    // computed here by hand.
    showTotal();

    auto* confirm = new QPushButton(text(add ? "&Añadir" : "&Ok"));
    confirm->setObjectName(QStringLiteral("confirmButton"));
    // None of the three buttons takes the default role, so Enter in a box does not confirm or
    // close the dialog.
    confirm->setAutoDefault(false);
    auto* cancel = new QPushButton(text("&Cancelar"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    auto* help = new QPushButton(text("Ayu&da"));
    help->setObjectName(QStringLiteral("helpButton"));
    help->setAutoDefault(false);
    connect(confirm, &QPushButton::clicked, this, &OwnPartidaDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    platform::connectHelp(this, help, kOwnPartidaHelpContext);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    code_->setFocus();
  }

  // Returns the boxes in Windows-1252. Line breaks in the description become spaces, so the
  // returned description is a single line.
  OwnPartida typed() const {
    OwnPartida partida;
    partida.code = platform::toCp1252(code_->text());
    partida.unit = platform::toCp1252(unit_->text());
    partida.quantity = platform::toCp1252(quantity_->text());
    partida.unitPrice = platform::toCp1252(price_->text());
    QString description = description_->toPlainText();
    description.replace(QLatin1Char('\n'), QLatin1Char(' '));
    partida.description = platform::toCp1252(description);
    return partida;
  }

 private:
  QLineEdit* box(const char* name, const std::string& start) {
    auto* edit = new QLineEdit(platform::fromCp1252(start));
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
  }

  // Recomputed from both boxes whenever either one changes.
  void showTotal() {
    total_->setText(platform::fromCp1252(
        typedTotalText(platform::toCp1252(price_->text()), platform::toCp1252(quantity_->text()))));
  }

  void markPartida(const store::Record& partida) {
    // The function may be empty, in which case nothing is marked. Otherwise the found record's
    // COVENIN field, trimmed, is passed as a one-code list.
    if (markInList_) markInList_({std::string(store::trim(partida.field(store::field::kCovenin)))});
  }

  // Only looks the code up; the dialog stays open either way. Declining the offer to mark changes
  // nothing, and after the not-found notice focus returns to the code box.
  void verify() {
    const store::Record* found = session_.findPartidaLike(platform::toCp1252(code_->text()));
    if (found) {
      store::Message ask = question(store::cp("La partida EXISTE en la Guía\r\n\r\n"
                                              "¿Desea marcar la partida en el listado principal?"),
                                    store::MessageIcon::Information);
      if (ui_.showMessage(ask) == store::Answer::Yes) markPartida(*found);
      return;
    }
    store::Message notFound;
    notFound.text = store::cp("La partida NO existe en la Guía");
    notFound.icon = store::MessageIcon::Information;
    ui_.showMessage(notFound);
    code_->setFocus();
  }

  void confirm() {
    const OwnPartida partida = typed();
    // Writes the flattened description back into the box, so after a failed check the user sees
    // the one-line text that was checked.
    description_->setPlainText(platform::fromCp1252(partida.description));
    const OwnPartidaCheck check = session_.checkOwnPartida(partida);
    switch (check) {
      case OwnPartidaCheck::Ok: accept(); return;
      // A partida that is in the guide cannot be saved as own, so the dialog stays open. On Yes,
      // the partida is looked up again by the typed code and marked.
      case OwnPartidaCheck::ExistsInGuide:
        if (ui_.showMessage(existsInGuideQuestion(mode_)) == store::Answer::Yes) {
          if (const store::Record* found = session_.findPartidaLike(partida.code)) markPartida(*found);
        }
        return;
      // Every other result is an empty-field error. Focus moves to the box at fault and the dialog
      // stays open.
      default:
        ui_.showMessage(emptyFieldMessage(check, codigo_));
        if (check == OwnPartidaCheck::EmptyCode) code_->setFocus();
        if (check == OwnPartidaCheck::EmptyUnit) unit_->setFocus();
        if (check == OwnPartidaCheck::EmptyDescription) description_->setFocus();
        return;
    }
  }

  OwnPartidaMode mode_;
  const BudgetSession& session_;
  store::UserInterface& ui_;
  const MarkInList& markInList_;
  bool codigo_;
  QLineEdit* code_ = nullptr;
  QLineEdit* unit_ = nullptr;
  LimitedNumberEntry* quantity_ = nullptr;
  LimitedNumberEntry* price_ = nullptr;
  QLabel* total_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
};

}  // namespace

// The CODIGO or COVENIN wording follows codeTitledCodigo, as the code caption does. Any check
// other than EmptyCode and EmptyUnit gets the DESCRIPCION text.
store::Message emptyFieldMessage(OwnPartidaCheck check, bool codeTitledCodigo) {
  store::Message message;
  message.icon = store::MessageIcon::Error;
  switch (check) {
    case OwnPartidaCheck::EmptyCode:
      message.text = store::cp(codeTitledCodigo ? "El campo CODIGO no puede estar vacío"
                                                : "El campo COVENIN no puede estar vacío");
      break;
    case OwnPartidaCheck::EmptyUnit: message.text = store::cp("El campo UNIDAD no puede estar vacío"); break;
    default: message.text = store::cp("El campo DESCRIPCION no puede estar vacío"); break;
  }
  return message;
}

// A Yes/No question with the error icon. The wording differs by mode, but both versions end by
// offering to mark the partida in the list.
store::Message existsInGuideQuestion(OwnPartidaMode mode) {
  const char* body = mode == OwnPartidaMode::Add
                         ? "La partida EXISTE en la Guía y por lo tanto no puede ser añadida\r\n"
                           "al presupuesto como partida propia, preparada por el contratista.\r\n\r\n"
                           "¿Desea marcar la partida en el listado principal?"
                         : "La partida EXISTE en la Guía y por lo tanto no puede ser cambiado\r\n"
                           "revise e intenete de nuevo.\r\n\r\n"
                           "¿Desea marcar la partida en el listado principal?";
  return question(store::cp(body), store::MessageIcon::Error);
}

std::optional<OwnPartida> askOwnPartida(OwnPartidaMode mode, const std::string& number, const OwnPartida& start,
                                        const BudgetSession& session, store::UserInterface& ui,
                                        const MarkInList& markInList, QWidget* parent) {
  OwnPartidaDialog dialog(mode, number, start, session, ui, markInList, parent);
  // typed() is read from the dialog object after exec() returns. Cancel, Escape or closing the
  // window gives nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.typed();
}

}  // namespace baltu::budget::ui
