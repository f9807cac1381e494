// The budget window's own questions that carry a "No mostrar de nuevo" (or
// "No preguntar de nuevo") check box: deleting a line, marking the budget in
// the partida list, and the notice when no partida is marked.
#pragma once

#include <QString>

class QWidget;

namespace baltu::budget::ui {

struct CheckedQuestion {
  QString title;
  QString text;
  QString acceptCaption;  // "&Si", "&Sí", "C&ontinuar"
  QString rejectCaption;  // "&No", "&Cancelar"
  QString checkCaption;
  int helpContext = -1;  // with a help button ("Ayu&da") when set
};

struct CheckedAnswer {
  bool accepted = false;
  bool checked = false;  // the box was ticked, whatever the answer
};

CheckedAnswer askCheckedQuestion(const CheckedQuestion& question, QWidget* parent);

// The three questions, as the window asks them.
CheckedQuestion deleteLineQuestion();
CheckedQuestion markInListQuestion();
CheckedQuestion nothingMarkedNotice();

}  // namespace baltu::budget::ui
