// A small modeless window for long jobs: a label, a percentage, a bar and
// "&Cancelar", which sets the stop flag the job tests between items.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include "platform/qt_user_interface.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace baltu::platform {

class ProgressWindow : public QDialog, public ProgressTarget {
  Q_OBJECT

 public:
  // `label` and "0%" are shown until the job reports.
  ProgressWindow(const QString& title, const QString& label, QWidget* parent);

  // The window shows itself when the job first reports. A job reporting many
  // items a second is shown at most every few hundredths of a second: redrawing
  // the window for every item would cost more than the items themselves.
  void showProgressText(const QString& text) override;
  void showPercent(int percent) override;
  bool stopRequested() const override { return stopRequested_; }

 private:
  void cancel();
  void showOnce();

  QLabel* label_;
  QLabel* percent_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  bool stopRequested_ = false;
  QElapsedTimer textShown_;
  QElapsedTimer percentShown_;
};

// While alive, the user interface's progress goes to a progress window with
// the caller's title and first label (shown only once the job reports); the
// previous progress target comes back when it ends.
class ProgressScope {
 public:
  ProgressScope(QtUserInterface& ui, const QString& title, const QString& label, QWidget* parent);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  ProgressWindow& window() { return *window_; }

 private:
  QtUserInterface& ui_;
  ProgressTarget* previous_;
  QPointer<ProgressWindow> window_;
};

}  // namespace baltu::platform
