#include "gui/pricing/recalculation_progress.h"

#include "platform/text_conversion.h"
#include "pricing/price_passes.h"

namespace baltu::pricing::ui {

RecalculationProgress::RecalculationProgress(platform::QtUserInterface& ui, QWidget* parent)
    : platform::ProgressScope(ui, platform::fromCp1252(kRecalculationTitle), platform::fromCp1252(kRecalculationLabel),
                              parent) {}

}  // namespace baltu::pricing::ui
