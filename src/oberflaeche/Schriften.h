#pragma once
#include <QFont>

// The named fonts; all in the family of the toolkit's default font.
struct Schriften {
  QFont default_font;
  QFont font_durchgestrichen;
  QFont font_fliesstext;
  QFont font_fliesstext_fett;
  QFont font_klein;
  QFont font_gross;
  QFont font_gross_fett;
  QFont font_gross_fett_unterstrichen;
  QFont font_gross_unterstrichen;
  QFont font_gross_kursiv;
  QFont font_sehr_gross;
  QFont font_sehr_gross_fett;
  QFont font_sehr_gross_fett_unterstrichen;
  QFont font_sehr_gross_fett_kursiv;
};

// Made once the application exists (start-up); read everywhere after.
void Schriften_Erzeugen();
const Schriften& schriften();
