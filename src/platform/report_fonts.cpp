#include "platform/report_fonts.h"

#include <QLatin1String>

namespace baltu::platform {

QString fontFamilyFor(std::string_view faceName) {
  const QString face = QString::fromLatin1(faceName.data(), static_cast<qsizetype>(faceName.size())).trimmed();
  if (face.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Serif");
  if (face.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
  return QStringLiteral("Liberation Sans");
}

}  // namespace baltu::platform
