// Report text measured as the program measures it, for a program without
// windows (the command-line tool): a Qt Gui application on the offscreen
// platform is made on first use and lives as long as the measurer.
#pragma once

#include <memory>

#include "reports/text_measure.h"

namespace baltu::platform {

std::unique_ptr<reports::TextMeasure> makeOffscreenReportMeasure();

}  // namespace baltu::platform
