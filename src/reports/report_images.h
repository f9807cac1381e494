// The four report images (logos and watermarks) the program writes into the
// temporary folder at start-up and removes at exit. Before a report draws
// them, each file is read back and checked against the CRC-32 of the image the
// program carries: a missing or altered file stops the report without a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace baltu::reports {

class PrintJob;

enum class ReportImage {
  AnalysisWatermark,  // "Fondo_APU.BMP"
  Logo,               // "Logo_APU.BMP": analyses, partida listings, where-used reports, insumo listings
  ListingWatermark,   // "ORVWMBWL.BMP": insumo listings
  BudgetLogo,         // "LOGO2ORV2DUVUZ.BMP": budget reports
};

struct ReportImageFile {
  ReportImage image;
  const char* fileName;
  std::uint32_t crc;  // of the image the program carries
};

// The four images, in the order they are written.
const std::vector<ReportImageFile>& reportImageFiles();
const ReportImageFile& reportImageFile(ReportImage image);
std::filesystem::path reportImagePath(const std::filesystem::path& folder, ReportImage image);

// The common reflected CRC-32 (polynomial 0xEDB88320); 0 for no bytes.
std::uint32_t crc32(const void* data, std::size_t size);
std::uint32_t crc32(std::string_view bytes);
// Eight upper-case hexadecimal digits, as the check compares them.
std::string crcText(std::uint32_t crc);

// True when the file is there, readable and its bytes have the expected CRC-32.
bool reportImageIntact(const std::filesystem::path& folder, ReportImage image);

// Adds the images to the job's document in the order given, each after its
// check, and keeps their graphic numbers (a logo in logoGraphic, a watermark in
// watermarkGraphic). A failed check sets the stop flag silently; an image the
// document refuses shows "Error añadiendo Logo ORV" or "Error añadiendo marca
// de agua" with "Impresión detenida" and stops. Returns false when stopped.
bool addReportImages(PrintJob& job, const std::filesystem::path& folder, std::initializer_list<ReportImage> images);

// Deletes the four files from the folder where they exist (at exit).
void removeReportImages(const std::filesystem::path& folder);

// The bytes of an image the program carries, by its file name; empty for
// another name.
std::string_view carriedImageBytes(std::string_view fileName);

// Writes the four images into `folder`, each whole, replacing any file of
// that name. False when one of them could not be written (its reports then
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

}  // namespace baltu::reports
