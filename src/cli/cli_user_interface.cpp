/*
 * Writes messages and progress to the error stream in UTF-8, and shows progress and percentages
 * only when asked to at construction.
 */
#include "cli/cli_user_interface.h"

#include "store/text.h"

namespace baltu::cli {

store::Answer CliUserInterface::showMessage(const store::Message& message) {
  std::string text = store::toUtf8(message.text);
  std::string plain;
  // Carriage returns are dropped, so "\r\n" line ends print as plain newlines.
  for (char ch : text)
    if (ch != '\r') plain += ch;
  err_ << store::toUtf8(message.caption) << ": " << plain << "\n";
  // No one answers, so the reply is the one that lets the work go on.
  return store::goingOnAnswer(message.buttons);
}

void CliUserInterface::showProgress(const std::string& text) {
  if (progress_) err_ << store::toUtf8(text) << "\n";
}

void CliUserInterface::showPercent(int percent) {
  if (progress_) err_ << percent << "%\n";
}

}  // namespace baltu::cli
