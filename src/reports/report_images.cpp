#include "reports/report_images.h"

#include <zlib.h>

#include <cstdio>
#include <limits>
#include <system_error>

#include "reports/print_job.h"
#include "store/atomic_file.h"
#include "store/data_file.h"
#include "store/text.h"

namespace baltu::reports {

const std::vector<ReportImageFile>& reportImageFiles() {
  // Values printed by baltu-make-report-images for the files in
  // resources/images/reports; they change when the images are drawn anew.
  static const std::vector<ReportImageFile> files = {
      {ReportImage::AnalysisWatermark, "Fondo_APU.BMP", 0x4A40C69D},
      {ReportImage::Logo, "Logo_APU.BMP", 0xF024297E},
      {ReportImage::ListingWatermark, "ORVWMBWL.BMP", 0x775016F1},
      {ReportImage::BudgetLogo, "LOGO2ORV2DUVUZ.BMP", 0xFFF33149},
  };
  return files;
}

const ReportImageFile& reportImageFile(ReportImage image) {
  for (const ReportImageFile& file : reportImageFiles()) {
    if (file.image == image) return file;
  }
  return reportImageFiles().front();
}

std::filesystem::path reportImagePath(const std::filesystem::path& folder, ReportImage image) {
  return folder / reportImageFile(image).fileName;
}

std::uint32_t crc32(const void* data, std::size_t size) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  const auto* bytes = static_cast<const Bytef*>(data);
  // zlib takes at most an unsigned int of bytes at a time.
  while (size > 0) {
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
    crc = ::crc32(crc, bytes, chunk);
    bytes += chunk;
    size -= chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

std::uint32_t crc32(std::string_view bytes) { return crc32(bytes.data(), bytes.size()); }

std::string crcText(std::uint32_t crc) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
  return text;
}

bool reportImageIntact(const std::filesystem::path& folder, ReportImage image) {
  const std::filesystem::path path = reportImagePath(folder, image);
  const store::FileBytes file = store::readWholeFile(path);
  if (file.errorNumber != 0) return false;
  const std::string& bytes = file.bytes;
  return crcText(crc32(bytes)) == crcText(reportImageFile(image).crc) && !bytes.empty();
}

bool addReportImages(PrintJob& job, const std::filesystem::path& folder, std::initializer_list<ReportImage> images) {
  for (ReportImage image : images) {
    if (job.stopped()) return false;
    if (!reportImageIntact(folder, image)) {
      job.stop();
      return false;
    }
    const bool logo = image == ReportImage::Logo || image == ReportImage::BudgetLogo;
    const int number = job.addGraphic(reportImagePath(folder, image));
    if (number == 0) {
      store::Message message;
      message.text = store::cp(logo ? "Error añadiendo Logo ORV" : "Error añadiendo marca de agua") + "\r\n" +
                     store::cp("Impresión detenida");
      job.ui().showMessage(message);
      job.stop();
      return false;
    }
    (logo ? job.logoGraphic : job.watermarkGraphic) = number;
  }
  return true;
}

void removeReportImages(const std::filesystem::path& folder) {
  for (const ReportImageFile& file : reportImageFiles()) {
    std::error_code error;
    std::filesystem::remove(folder / file.fileName, error);
  }
}

bool writeReportImages(const std::filesystem::path& folder) {
  bool ok = true;
  for (const ReportImageFile& file : reportImageFiles())
    ok = store::writeFileAtomically(folder / file.fileName, carriedImageBytes(file.fileName)).ok && ok;
  return ok;
}

ReportImagesInFolder::ReportImagesInFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  written_ = writeReportImages(folder_);
}

ReportImagesInFolder::~ReportImagesInFolder() { removeReportImages(folder_); }

}  // namespace baltu::reports
