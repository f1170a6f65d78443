#include <vips/vips8>

// The module of the picture scaling: libvips and all it brings are loaded
// with the first listening task, not at every start.
#include "exercises/vocabulary/kern/Bildskalierung.h"

#include <mutex>

namespace {

std::optional<Rgba_Bild> Skalieren(const std::string& pfad, int breite, int hoehe) {
  static std::once_flag gestartet;
  std::call_once(gestartet, [] { vips_init("zendrabel"); });
  try {
    // libvips' thumbnail: formats that can (JPEG) are decoded already shrunk,
    // never below the target size, then resampled with its Lanczos3 kernel to
    // the target, the aspect ratio not kept. Decoding all of a large photo
    // first would cost several times as much for the same picture.
    vips::VImage bild = vips::VImage::thumbnail(
        pfad.c_str(), breite, vips::VImage::option()->set("height", hoehe)->set("size", VIPS_SIZE_FORCE));
    // Rounding of the scales may miss by a pixel: cut or widen to the exact size.
    if (bild.width() != breite || bild.height() != hoehe)
      bild = bild.gravity(VIPS_COMPASS_DIRECTION_CENTRE, breite, hoehe,
                          vips::VImage::option()->set("extend", VIPS_EXTEND_COPY));
    bild = bild.colourspace(VIPS_INTERPRETATION_sRGB);
    if (bild.bands() == 3) bild = bild.bandjoin_const({255});
    bild = bild.cast(VIPS_FORMAT_UCHAR);
    std::size_t groesse = 0;
    void* speicher = bild.write_to_memory(&groesse);
    Rgba_Bild ergebnis{breite, hoehe, {}};
    ergebnis.punkte.assign(static_cast<std::uint8_t*>(speicher), static_cast<std::uint8_t*>(speicher) + groesse);
    g_free(speicher);
    if (ergebnis.punkte.size() != static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe) * 4)
      return std::nullopt;
    return ergebnis;
  } catch (const vips::VError&) {
    vips_error_clear();
    return std::nullopt;
  }
}

}  // namespace

extern "C" bool zendrabel_bild_skalieren(const std::string* pfad, int breite, int hoehe, Rgba_Bild* ziel) {
  std::optional<Rgba_Bild> bild = Skalieren(*pfad, breite, hoehe);
  if (!bild) return false;
  *ziel = std::move(*bild);
  return true;
}
