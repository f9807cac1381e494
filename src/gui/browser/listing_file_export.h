// The partida listing saved as a file from the window: the save dialog, the
// progress of a long listing with its Cancel, the message of a file that
// cannot be written, and opening the saved file when asked.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "browser/partida_listing.h"
#include "platform/qt_user_interface.h"
#include "store/atomic_file.h"

class QWidget;

namespace baltu::browser::ui {

// The message of a listing file that could not be written: the error, the
// file's name and its folder.
store::Message listingSaveFailureMessage(const std::filesystem::path& file, const store::WriteResult& written);

// Asks where to save the listing (starting in `dataFolder`), writes the CSV or
// the text file of `rows` (by `context.options.output`) and opens it when the
// options ask for that. True only when the whole file was written: false after
// the dialog's cancel, a failed write, or Cancel in the progress window (the
// rows written until then stay in the file).
bool exportListingFile(const store::Table& partidas, const std::vector<std::size_t>& rows, ListingContext context,
                       const std::filesystem::path& dataFolder, platform::QtUserInterface& ui, QWidget* parent);

}  // namespace baltu::browser::ui
