/*
 * Builds the frameless white start-up window: a picture on top and a bottom line holding the
 * program icon and a status label. Its fixed size is given in dialog units and chosen by the
 * logical DPI, and the window is centred on the primary screen when there is one. Start-up code
 * reports progress through showProgressText, which repaints the status at once, and reads it back
 * with progressText.
 */
#include "app/splash_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/screen.h"

namespace baltu::app {

QString splashPicture(int logicalDpi, bool sortByCode) {
  // At 145 dpi or more the 192 picture of the "_i_" set is used whatever sortByCode says.
  if (logicalDpi >= 145) return QStringLiteral(":/images/splash_i_192.png");
  const QString set = sortByCode ? QStringLiteral("splash_i_") : QStringLiteral("splash_");
  // Rounds the DPI up to a picture size: up to 96 gives 96, 97 to 120 gives 120, anything else
  // below 145 gives 144. For example, 110 dpi without sortByCode gives ":/images/splash_120.png".
  const int size = logicalDpi <= 96 ? 96 : logicalDpi <= 120 ? 120 : 144;
  return QStringLiteral(":/images/%1%2.png").arg(set).arg(size);
}

SplashWindow::SplashWindow(bool sortByCode, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), status_(new QLabel(this)) {
  setObjectName(QStringLiteral("splashWindow"));
  setWindowTitle(QString::fromUtf8("Guía Referencial de Costos"));
  setWindowIcon(platform::programIcon());
  setFont(platform::programFont("MS Sans Serif", 8));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);

  const int dpi = platform::logicalDpi(nullptr);
  const platform::DialogUnits du(font());
  // Three window sizes: 145 dpi or more, above 120, and everything else. Exactly 120 dpi takes the
  // smallest, 260 by 106 units.
  const QSize size = dpi >= 145 ? du.size(283, 114) : dpi > 120 ? du.size(289, 106) : du.size(260, 106);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("splashPicture"));
  picture->setAlignment(Qt::AlignCenter);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::programIcon().pixmap(16, 16));
  status_->setObjectName(QStringLiteral("splashStatus"));
  status_->setText(QStringLiteral(" Inicializando..."));

  auto* line = new QHBoxLayout;
  line->setContentsMargins(4, 2, 4, 2);
  line->addWidget(icon);
  line->addWidget(status_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addWidget(picture, 1);
  layout->addLayout(line);
  // The size is fixed before the room is measured, so the picture is scaled to the final window
  // less the 1-pixel border on each side and the status line's height.
  setFixedSize(size);
  // The picture keeps its proportions and fills the room the status line leaves (its margins are cut).
  const QSize room(size.width() - 2, size.height() - 2 - line->sizeHint().height());
  picture->setPixmap(
      QPixmap(splashPicture(dpi, sortByCode)).scaled(room, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
  // With no primary screen the window stays where Qt placed it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::showProgressText(const QString& text) {
  status_->setText(text);
  // Uses repaint instead of update so the new text is drawn at once, even while start-up work
  // keeps the event loop from running.
  status_->repaint();
}

QString SplashWindow::progressText() const { return status_->text(); }

}  // namespace baltu::app
