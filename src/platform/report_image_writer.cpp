#include "platform/report_image_writer.h"

#include <QFile>
#include <QSaveFile>

#include "reports/report_images.h"

namespace baltu::platform {

bool writeReportImages(const std::filesystem::path& folder) {
  bool ok = true;
  for (const reports::ReportImageFile& image : reports::reportImageFiles()) {
    QFile resource(QStringLiteral(":/images/reports/") + QString::fromLatin1(image.fileName));
    QSaveFile out(QString::fromStdString((folder / image.fileName).string()));
    if (!resource.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
      ok = false;
      continue;
    }
    const QByteArray bytes = resource.readAll();
    ok = out.write(bytes) == bytes.size() && out.commit() && ok;
  }
  return ok;
}

ReportImagesInFolder::ReportImagesInFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  written_ = writeReportImages(folder_);
}

ReportImagesInFolder::~ReportImagesInFolder() { reports::removeReportImages(folder_); }

}  // namespace baltu::platform
