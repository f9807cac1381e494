// The progress window of a recalculation after the values change: "Recalculando
// Precios Unitarios", with the Cancel that stops pricing the open guide.
#pragma once

#include "platform/progress_window.h"

namespace baltu::pricing::ui {

class RecalculationProgress : public platform::ProgressScope {
 public:
  RecalculationProgress(platform::QtUserInterface& ui, QWidget* parent);
};

}  // namespace baltu::pricing::ui
