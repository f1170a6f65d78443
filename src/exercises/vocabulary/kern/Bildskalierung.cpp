/*
 * Hands the resizing to a function from a separately loaded module, and gives nullopt when it is
 * missing or fails.
 */
#include "exercises/vocabulary/kern/Bildskalierung.h"

#include "platform/Module.h"

std::optional<Rgba_Bild> Bild_Skalieren(const std::string& pfad, int breite, int hoehe) {
  using Skalieren = bool(const std::string*, int, int, Rgba_Bild*);
  // Looked up once; a failed lookup is kept too.
  static Skalieren* const skalieren =
      Modulfunktion_Als<Skalieren>("zendrabel_bildskalierung", "zendrabel_bild_skalieren");
  Rgba_Bild bild;
  if (!skalieren || !skalieren(&pfad, breite, hoehe, &bild)) return std::nullopt;
  return bild;
}
