/*
 * Shows a job's progress in a small non-modal window with a label, a percentage and a bar, and
 * records a stop request from its cancel button. Text and percent updates are throttled
 * separately, and the window shows itself on the first update unless cancelled. ProgressScope
 * makes a new window the interface's progress target for its lifetime and puts back the previous
 * target when it ends, or earlier if the window is destroyed first.
 */
#include "platform/progress_window.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/screen.h"

namespace baltu::platform {

ProgressWindow::ProgressWindow(const QString& title, const QString& label, QWidget* parent)
    : QDialog(parent),
      label_(new QLabel(label, this)),
      percent_(new QLabel(QStringLiteral("0%"), this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(tr("&Cancelar"), this)) {
  setObjectName(QStringLiteral("progressWindow"));
  setWindowTitle(title);
  setWindowIcon(programIcon());
  setModal(false);
  label_->setObjectName(QStringLiteral("progressLabel"));
  percent_->setObjectName(QStringLiteral("progressPercent"));
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bar_->setObjectName(QStringLiteral("progressBar"));
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  cancel_->setObjectName(QStringLiteral("progressCancel"));

  const DialogUnits du(font());
  auto* top = new QHBoxLayout;
  top->addWidget(label_, 1);
  top->addWidget(percent_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(bar_, 1);
  bottom->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);
  // Sizes in dialog units follow the window's font.
  percent_->setMinimumWidth(du.x(24));
  setMinimumWidth(du.x(220));
  connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::cancel);
}

namespace {

constexpr qint64 kRefreshMs = 40;

// True for the first change and then at most once every kRefreshMs.
bool dueForRefresh(QElapsedTimer& shown) {
  // A timer never started lets the first call through; calls at 0, 10 and 45 ms update at 0 and
  // 45.
  if (shown.isValid() && shown.elapsed() < kRefreshMs) return false;
  shown.start();
  return true;
}

}  // namespace

void ProgressWindow::showProgressText(const QString& text) {
  // A text that comes too soon is dropped, not queued, so the last one may never show.
  if (dueForRefresh(textShown_)) label_->setText(text);
  showOnce();
}

void ProgressWindow::showPercent(int percent) {
  if (dueForRefresh(percentShown_)) {
    percent_->setText(QString::number(percent) + QLatin1Char('%'));
    // The label shows the number as given while the bar is clamped: 120 reads "120%" with a full
    // bar.
    bar_->setValue(std::clamp(percent, 0, 100));
  }
  showOnce();
}

void ProgressWindow::showOnce() {
  // Once cancelled, the window is not shown again.
  if (!isVisible() && !stopRequested_) {
    // A modal window blocks every window but its own: the job may run from one.
    QWidget* modal = QApplication::activeModalWidget();
    // Re-parented to the active modal window so that window does not block it; the flags are kept
    // so it stays a dialog.
    if (modal != nullptr && modal != this && modal != parentWidget()) setParent(modal, windowFlags());
    show();
  }
}

void ProgressWindow::cancel() {
  // The request stays set; the window is only hidden.
  stopRequested_ = true;
  hide();
}

ProgressScope::ProgressScope(QtUserInterface& ui, const QString& title, const QString& label, QWidget* parent)
    : ui_(ui), previous_(nullptr), window_(new ProgressWindow(title, label, parent)) {
  // attachProgress hands back the target it replaces, kept here to restore it later.
  previous_ = ui_.attachProgress(window_);
  // The window goes with a modal owner that closes first; progress then goes back where it went before.
  ProgressTarget* target = window_.data();
  QObject::connect(window_.data(), &QObject::destroyed, [&ui, target, previous = previous_] {
    // Restores only while this window is still the target, so a target attached later is left
    // alone.
    if (ui.progressTarget() == target) ui.attachProgress(previous);
  });
}

ProgressScope::~ProgressScope() {
  // The previous target is restored before the delete, so the destroyed handler finds this window
  // no longer the target and does nothing.
  ui_.attachProgress(previous_);
  delete window_.data();
}

}  // namespace baltu::platform
