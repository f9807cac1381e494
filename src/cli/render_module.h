// The page renderer of baltu-cli (Qt Gui) lives in a module of its own,
// "baltu-cli-render.so", loaded by the first command that lays out pages: the
// other commands start without loading Qt, which takes longer than reading an
// edition's smaller files.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "reports/page_document.h"
#include "reports/text_measure.h"

namespace baltu::cli {

// What the module exports, by these C names.
inline constexpr const char* kMakeMeasureEntry = "baltuRenderMakeMeasure";
inline constexpr const char* kWritePdfEntry = "baltuRenderWritePdf";
using MakeMeasureEntry = reports::TextMeasure* (*)();
using WritePdfEntry = bool (*)(const reports::PageDocument&, const std::filesystem::path&);

// The module's text measure; nothing, with the reason on `err`, when the module
// cannot be loaded.
std::unique_ptr<reports::TextMeasure> loadedReportMeasure(std::ostream& err);
// Writes the PDF through the module; false, with the reason on `err` when it is
// the module that is missing.
bool loadedPdfWriter(const reports::PageDocument& document, const std::filesystem::path& file, std::ostream& err);

}  // namespace baltu::cli
