/*
 * Applies the numeric typing rule to a QLineEdit by sending every insertion path through
 * insertFiltered: plain printable keys, the paste shortcut, and the context menu's paste action.
 * insertFiltered passes each Cp1252 character, together with the text accepted so far, to
 * acceptTypedCharacter, and inserts only what that returns, which may differ from the typed
 * character. Drops are turned off in the constructor so dropped text cannot enter unfiltered.
 */
#include "gui/pricing/numeric_entry.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <memory>

#include "platform/text_conversion.h"
#include "pricing/admin_values.h"

namespace baltu::pricing::ui {

NumericEntry::NumericEntry(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(false); }

void NumericEntry::insertFiltered(const QString& typed) {
  // The rule looks at the text as it will be around the insertion.
  QString current = text();
  // insert replaces the selection, so the selection is removed first. For example, with "12,5" and
  // ",5" selected, a typed comma is judged against "12".
  if (hasSelectedText()) current.remove(selectionStart(), selectedText().size());
  std::string kept = platform::toCp1252(current);
  QString accepted;
  for (char ch : platform::toCp1252(typed)) {
    if (const auto c = acceptTypedCharacter(kept, ch)) {
      // kept grows with each accepted character, so later characters of a paste, such as a second
      // comma, are judged against the earlier ones.
      kept += *c;
      accepted += platform::fromCp1252(std::string_view(&*c, 1));
    }
  }
  // When nothing is accepted, nothing is inserted and the selection stays as it was.
  if (!accepted.isEmpty()) insert(accepted);
}

void NumericEntry::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    insertFiltered(QGuiApplication::clipboard()->text());
    event->accept();
    return;
  }
  const QString typed = event->text();
  // Keys with Ctrl, Alt or Meta, such as Ctrl+A, fall through to the default handling.
  const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plainKey && typed.size() == 1 && typed.at(0).isPrint()) {
    insertFiltered(typed);
    event->accept();
    return;
  }
  // Non-printable keys such as arrows, Backspace and Delete keep QLineEdit's own behaviour.
  QLineEdit::keyPressEvent(event);
}

void NumericEntry::contextMenuEvent(QContextMenuEvent* event) {
  // The menu is owned here and deleted when this method returns after exec.
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  // The menu's own paste would bypass the rule.
  if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
    // Removes every connection on the action, including the built-in paste, before rerouting it to
    // the filter.
    paste->disconnect();
    connect(paste, &QAction::triggered, this, [this] { insertFiltered(QGuiApplication::clipboard()->text()); });
  }
  menu->exec(event->globalPos());
}

}  // namespace baltu::pricing::ui
