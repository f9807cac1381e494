// Writing the report images the program carries (resources/images/reports)
// into a folder, the temporary folder at start-up, and removing them at exit.
#pragma once

#include <filesystem>

namespace baltu::platform {

// Writes the four report images into `folder`, each whole, replacing any file
// of that name. False when one of them could not be written (its reports then
// stop at the image check).
bool writeReportImages(const std::filesystem::path& folder);

// The images written into a folder while alive, deleted from it at the end.
class ReportImagesInFolder {
 public:
  explicit ReportImagesInFolder(std::filesystem::path folder);
  ~ReportImagesInFolder();
  ReportImagesInFolder(const ReportImagesInFolder&) = delete;
  ReportImagesInFolder& operator=(const ReportImagesInFolder&) = delete;

  bool written() const { return written_; }

 private:
  std::filesystem::path folder_;
  bool written_ = false;
};

}  // namespace baltu::platform
