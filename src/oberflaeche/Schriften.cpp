/*
 * Derives one shared set of named fonts from the application's default font and hands it out
 * read-only. Schriften_Erzeugen must run after QApplication exists and before the first use of
 * schriften(); an earlier reader gets plain default-constructed fonts.
 */
#include "oberflaeche/Schriften.h"

#include <QApplication>

namespace {

// Built on the first call, so no QFont is created during static initialisation, before the
// application exists.
Schriften& alle() {
  static Schriften s;
  return s;
}

// Starts from a copy of basis, which keeps the family; size and the three styles are set anew.
QFont Schrift(const QFont& basis, int punkte, bool fett = false, bool kursiv = false, bool unterstrichen = false) {
  QFont f(basis);
  f.setPointSize(punkte);
  f.setBold(fett);
  f.setItalic(kursiv);
  f.setUnderline(unterstrichen);
  return f;
}

}  // namespace

void Schriften_Erzeugen() {
  Schriften& s = alle();
  s.default_font = QApplication::font();
  // Keeps the default size, unlike the fonts below with their fixed point sizes.
  s.font_durchgestrichen = s.default_font;
  s.font_durchgestrichen.setStrikeOut(true);
  s.font_fliesstext = Schrift(s.default_font, 12);
  s.font_fliesstext_fett = Schrift(s.default_font, 12, true);
  s.font_klein = Schrift(s.default_font, 10);
  s.font_gross = Schrift(s.default_font, 14);
  s.font_gross_fett = Schrift(s.default_font, 14, true);
  s.font_gross_fett_unterstrichen = Schrift(s.default_font, 14, true, false, true);
  s.font_gross_unterstrichen = Schrift(s.default_font, 14, false, false, true);
  s.font_gross_kursiv = Schrift(s.default_font, 14, false, true);
  s.font_sehr_gross = Schrift(s.default_font, 16);
  s.font_sehr_gross_fett = Schrift(s.default_font, 16, true);
  s.font_sehr_gross_fett_unterstrichen = Schrift(s.default_font, 16, true, false, true);
  s.font_sehr_gross_fett_kursiv = Schrift(s.default_font, 16, true, true);
}

const Schriften& schriften() { return alle(); }
