/*
 * Gives the answer that lets work go on for each button set. The silent interface answers every
 * message with it, and the deferring one first keeps a copy of the message.
 */
#include "store/user_interface.h"

namespace baltu::store {

Answer goingOnAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel: return Answer::Ok;
    case MessageButtons::AbortRetryIgnore: return Answer::Ignore;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return Answer::Yes;
    case MessageButtons::RetryCancel: return Answer::Cancel;  // retrying unattended could loop
  }
  // This is reached only by a value outside the listed enumerators.
  return Answer::Ok;
}

Answer SilentUserInterface::showMessage(const Message& message) { return goingOnAnswer(message.buttons); }

Answer DeferredMessages::showMessage(const Message& message) {
  messages.push_back(message);
  // The message is kept before answering, so the list holds every message in the order asked.
  return SilentUserInterface::showMessage(message);
}

}  // namespace baltu::store
