/*
 * Builds and runs a modal question with a check box, for the budget window's questions that the
 * user can silence. askCheckedQuestion lays out an icon, the wrapped text, the check box and the
 * buttons from a CheckedQuestion. It runs the dialog and reports both the button pressed and the
 * state of the box. The three factory functions only fill CheckedQuestion values with the window's
 * captions.
 */
#include "gui/budget/checked_question.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/budget/budget_help.h"
#include "platform/help.h"

namespace baltu::budget::ui {

namespace {
QString text(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

// The widgets are created with new and get the stack dialog as their parent through its layout, so
// they are all destroyed when the function returns. The check box is read after exec() while the
// dialog still exists.
CheckedAnswer askCheckedQuestion(const CheckedQuestion& question, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("checkedQuestion"));
  dialog.setWindowTitle(question.title);
  auto* icon = new QLabel;
  icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  auto* message = new QLabel(question.text);
  message->setObjectName(QStringLiteral("questionText"));
  message->setWordWrap(true);
  message->setMinimumWidth(360);
  auto* check = new QCheckBox(question.checkCaption);
  check->setObjectName(QStringLiteral("dontAskAgain"));
  auto* accept = new QPushButton(question.acceptCaption);
  accept->setObjectName(QStringLiteral("acceptButton"));
  // Enter presses accept. The reject button cannot take the default role when it has focus, and
  // Escape or closing the window still counts as a reject.
  accept->setDefault(true);
  auto* reject = new QPushButton(question.rejectCaption);
  reject->setObjectName(QStringLiteral("rejectButton"));
  reject->setAutoDefault(false);
  QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(reject, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(message, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(check);
  buttons->addStretch();
  buttons->addWidget(accept);
  // A negative context, which is the CheckedQuestion default, leaves the help button out. When it
  // is present, it sits between accept and reject.
  if (question.helpContext >= 0) {
    auto* help = new QPushButton(text("Ayu&da"));
    help->setObjectName(QStringLiteral("helpButton"));
    help->setAutoDefault(false);
    platform::connectHelp(&dialog, help, question.helpContext);
    buttons->addWidget(help);
  }
  buttons->addWidget(reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  CheckedAnswer answer;
  answer.accepted = dialog.exec() == QDialog::Accepted;
  answer.checked = check->isChecked();
  return answer;
}

CheckedQuestion deleteLineQuestion() {
  return {text("Baltu - Presupuestos - ELIMINAR PARTIDA"), text("¿Está seguro de que quiere eliminar esta partida?"),
          text("&Si"), text("&No"), text("No mostrar de nuevo")};
}

CheckedQuestion markInListQuestion() {
  return {text("Baltu - Presupuesto"),
          text("¿Está seguro de marcar en el listado principal todas las partidas seleccionadas de este presupuesto?"),
          text("&Sí"), text("&No"), text("No preguntar de nuevo")};
}

// This is the only question here that passes a help context. The other two keep -1 and get no help
// button.
CheckedQuestion nothingMarkedNotice() {
  return {text("Baltu - Presupuestos"),
          text("Para preparar un presupuesto debe haber por lo menos una partida marcada.Para abrir un presupuesto "
               "previamente guardado no es necesario que haya alguna partida marcada."),
          text("C&ontinuar"),
          text("&Cancelar"),
          text("No mostrar de nuevo"),
          kBudgetHelpContext};
}

}  // namespace baltu::budget::ui
