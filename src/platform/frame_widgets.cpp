#include "platform/frame_widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace baltu::platform {

QLabel* valueLabel(const QString& objectName) {
  auto* label = new QLabel;
  label->setObjectName(objectName);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  label->setPalette(palette);
  return label;
}

void tightenRows(QGridLayout* grid) {
  grid->setVerticalSpacing(1);
  grid->setContentsMargins(6, 4, 6, 4);
}

QPushButton* commandButton(const char* caption, const QString& objectName) {
  auto* button = new QPushButton(QString::fromUtf8(caption));
  button->setObjectName(objectName);
  button->setAutoDefault(false);
  return button;
}

}  // namespace baltu::platform
