// Draws the four report images into a folder (resources/images/reports): the
// analysis logo and watermark, the insumo listings' watermark and the budget
// logo, as Windows bitmaps. Everything is drawn here with shapes only (no
// text, so no installed font changes a byte); nothing is read. The program
// checks each file by its CRC-32 before a report, so after drawing them anew
// the values in src/reports/report_images.cpp must follow (printed here).
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <zlib.h>

#include <cstdio>

namespace {

const QColor kDeepBlue(18, 52, 86);
const QColor kTeal(0, 128, 128);
const QColor kOchre(222, 160, 40);

// Three blocks of rising height with their windows, over a rising cost line,
// in a box `r`; `ink` for the blocks, `accent` for the line.
void drawBuilding(QPainter& p, const QRectF& r, const QColor& ink, const QColor& window, const QColor& accent) {
  const double u = r.width() / 16.0;
  const double v = r.height() / 16.0;
  auto at = [&](double x, double y) { return QPointF(r.left() + x * u, r.top() + y * v); };
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawRect(QRectF(at(1.5, 8), at(5.5, 14)));
  p.drawRect(QRectF(at(6, 4.5), at(10, 14)));
  p.drawRect(QRectF(at(10.5, 1.5), at(14.5, 14)));
  p.setBrush(window);
  for (double y = 2.5; y < 13; y += 1.5) {
    for (double x : {11.2, 12.9}) p.drawRect(QRectF(at(x, y), at(x + 0.9, y + 0.8)));
    if (y > 5) {
      for (double x : {6.7, 8.4}) p.drawRect(QRectF(at(x, y), at(x + 0.9, y + 0.8)));
    }
    if (y > 8.5) {
      for (double x : {2.2, 3.9}) p.drawRect(QRectF(at(x, y), at(x + 0.9, y + 0.8)));
    }
  }
  p.setBrush(accent);
  p.drawRect(QRectF(at(0.5, 14), at(15.5, 14.6)));
  QPen line(accent, std::min(u, v) * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(line);
  p.setBrush(Qt::NoBrush);
  QPainterPath path(at(1, 12.5));
  path.lineTo(at(5, 9));
  path.lineTo(at(8, 10.5));
  path.lineTo(at(15, 3));
  p.drawPath(path);
}

// The logo of the analysis pages: the mark on a tall tile (the page keeps
// 0.4 x 0.75 in for it).
QImage analysisLogo() {
  QImage image(96, 180, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kDeepBlue);
  p.drawRoundedRect(QRectF(4, 4, 88, 172), 14, 14);
  p.setBrush(kTeal);
  p.drawRoundedRect(QRectF(12, 12, 72, 72), 8, 8);
  drawBuilding(p, QRectF(14, 14, 68, 68), Qt::white, kDeepBlue, kOchre);
  // Three rules below the tile: the lines of a cost sheet.
  p.setBrush(Qt::white);
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(16, 100 + i * 18, i == 3 ? 36 : 64, 7));
  p.setBrush(kOchre);
  p.drawRect(QRectF(56, 154, 24, 7));
  return image;
}

// The budget logo: the same mark beside a row of sheet lines, wide.
QImage budgetLogo() {
  QImage image(240, 96, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kTeal);
  p.drawRoundedRect(QRectF(4, 4, 88, 88), 12, 12);
  drawBuilding(p, QRectF(8, 8, 80, 80), Qt::white, kTeal, kOchre);
  p.setBrush(kDeepBlue);
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(104, 14 + i * 20, i == 0 ? 128 : 96 - i * 12, 9));
  return image;
}

// A pale picture behind the page's text, 8-bit so the file stays small.
QImage pale(const QImage& drawn) {
  return drawn.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

// The analysis watermark: a large pale building with its cost line.
QImage analysisWatermark() {
  QImage image(266, 318, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  drawBuilding(p, QRectF(13, 40, 240, 240), QColor(232, 238, 244), Qt::white, QColor(246, 232, 204));
  p.end();
  return pale(image);
}

// The insumo listings' watermark: a pale stack of bricks under a crane arm.
QImage listingWatermark() {
  QImage image(266, 318, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  const QColor brick(240, 228, 218);
  const QColor steel(228, 234, 240);
  for (int row = 0; row < 6; ++row) {
    const int offset = row % 2 == 0 ? 0 : 20;
    for (int col = 0; col < 6; ++col) {
      const int x = 24 + offset + col * 36;
      if (x + 32 > 250) continue;
      p.setBrush(brick);
      p.drawRect(QRect(x, 290 - (row + 1) * 20, 32, 16));
    }
  }
  p.setBrush(steel);
  p.drawRect(QRect(40, 30, 12, 140));   // mast
  p.drawRect(QRect(20, 30, 220, 10));   // arm
  p.drawRect(QRect(200, 40, 3, 60));    // cable
  p.drawRect(QRect(186, 100, 32, 20));  // load
  p.end();
  return pale(image);
}

bool save(const QImage& image, const QDir& folder, const char* name) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) {
    std::fprintf(stderr, "No se pudo dibujar %s\n", name);
    return false;
  }
  QFile file(folder.filePath(QString::fromLatin1(name)));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "No se pudo escribir %s\n", name);
    return false;
  }
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size()));
  std::printf("%-20s %08lX\n", name, static_cast<unsigned long>(crc));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Uso: baltu-make-report-images CARPETA\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists()) {
    std::fprintf(stderr, "No existe la carpeta %s\n", argv[1]);
    return 1;
  }
  bool ok = save(analysisWatermark(), folder, "Fondo_APU.BMP");
  ok = save(analysisLogo(), folder, "Logo_APU.BMP") && ok;
  ok = save(listingWatermark(), folder, "ORVWMBWL.BMP") && ok;
  ok = save(budgetLogo(), folder, "LOGO2ORV2DUVUZ.BMP") && ok;
  return ok ? 0 : 1;
}
