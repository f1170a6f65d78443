// The pictures of the demo vocabulary: each word's emoji drawn from the colour
// emoji font into a PNG. 109 pixels is the size of the font's own bitmaps,
// so the glyph is drawn without rescaling.
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "Demo_Vokabeln.h"

namespace {

constexpr int Seite = 144;
constexpr int Schriftgroesse = 109;

bool Leer(const QImage& bild) {
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x)
      if (qAlpha(bild.pixel(x, y)) != 0) return false;
  return true;
}

}  // namespace

int Demobilder_Zeichnen(const QString& ordner, const QString& schriftdatei) {
  const int id = QFontDatabase::addApplicationFont(schriftdatei);
  const QStringList familien = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || familien.isEmpty()) {
    std::fprintf(stderr, "Schrift nicht lesbar: %s\n", qUtf8Printable(schriftdatei));
    return 1;
  }
  QFont schrift(familien.first());
  schrift.setPixelSize(Schriftgroesse);
  if (!QDir().mkpath(ordner)) return 1;
  for (const Demovokabel& v : Demovokabeln()) {
    QImage bild(Seite, Seite, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setFont(schrift);
    maler.drawText(bild.rect(), Qt::AlignCenter, QString::fromUcs4(&v.Zeichen, 1));
    maler.end();
    // A font without colour bitmaps, or without this emoji, draws nothing.
    const QString datei = ordner + QLatin1Char('/') + Demo_Bildpfad(v).section(QLatin1Char('/'), -1);
    if (Leer(bild) || !bild.save(datei, "PNG")) {
      std::fprintf(stderr, "Bild nicht gezeichnet: %s\n", qUtf8Printable(datei));
      return 1;
    }
  }
  return 0;
}
