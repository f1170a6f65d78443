/*
 * Loads a picture with libvips and returns it as RGBA bytes of exactly the requested size, or
 * nullopt when libvips throws or the byte count does not fit.
 */
#include <vips/vips8>

#include "exercises/vocabulary/Bildskalierung.h"

#include <mutex>

std::optional<Rgba_Bild> Bild_Skalieren(const std::string& pfad, int breite, int hoehe) {
  static std::once_flag gestartet;
  std::call_once(gestartet, [] { vips_init("zendrabel"); });
  try {
    vips::VImage bild = vips::VImage::new_from_file(pfad.c_str());
    const double hscale = static_cast<double>(breite) / bild.width();
    // Each axis has its own scale, so proportions are not kept: 400 x 100 to 200 x 200 gives 0.5
    // and 2.
    const double vscale = static_cast<double>(hoehe) / bild.height();
    bild = bild.resize(hscale, vips::VImage::option()->set("vscale", vscale)->set("kernel", VIPS_KERNEL_LANCZOS3));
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
    // The buffer from write_to_memory belongs to the caller, so it is copied before g_free.
    ergebnis.punkte.assign(static_cast<std::uint8_t*>(speicher), static_cast<std::uint8_t*>(speicher) + groesse);
    g_free(speicher);
    // Readers of punkte rely on four bytes per pixel: 200 x 200 needs 160000.
    if (ergebnis.punkte.size() != static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe) * 4)
      return std::nullopt;
    return ergebnis;
  } catch (const vips::VError&) {
    vips_error_clear();
    return std::nullopt;
  }
}
