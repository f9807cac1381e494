// Small building blocks the windows' frames share: the navy value label, the
// close rows of a frame and the push buttons that never take Enter.
#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;

namespace baltu::platform {

// A label for a value (navy on the window's background).
QLabel* valueLabel(const QString& objectName);

// A frame's rows close together, as the dialogs lay them out.
void tightenRows(QGridLayout* grid);

// A button with a caption (UTF-8, "&" marks its key) that Enter does not press.
QPushButton* commandButton(const char* caption, const QString& objectName);

}  // namespace baltu::platform
