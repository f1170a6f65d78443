/*
 * Tests the rules behind the upload setup: which names are accepted, how the identifier is formed
 * from two names and a number, and when the setup counts as complete. The completeness check reads
 * its values from an Einstellungstabelle that each test fills itself, so neither files nor a
 * database are involved.
 */
#include <gtest/gtest.h>

#include "diary/kern/Uploadeinrichtung.h"
#include "store/Einstellungen.h"

namespace {

struct Namenfall {
  const char* name;
  QString text;
  // Expected verdict on the text as a whole; one character outside the permitted set is enough for
  // false.
  bool gueltig;
};
void PrintTo(const Namenfall& f, std::ostream* os) { *os << f.name; }

class Uploadname : public ::testing::TestWithParam<Namenfall> {};

TEST_P(Uploadname, NurBuchstabenZiffernUndLeerzeichen) {
  EXPECT_EQ(Uploadname_Gueltig(GetParam().text), GetParam().gueltig);
}

// A single space passes, so blank text is not ruled out, but empty text is. Umlauts and ß are
// refused although they are letters. Dot and underscore are refused too; they serve as separators
// in an identifier such as Abc.Xyz_004711.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Uploadname,
    ::testing::Values(Namenfall{"Einfach", "Abc", true}, Namenfall{"MitLeerzeichen", "Abc Def", true},
                      Namenfall{"MitZiffern", "Zoe2", true}, Namenfall{"NurLeerzeichen", " ", true},
                      Namenfall{"Leer", "", false}, Namenfall{"Bindestrich", "Abc-Def", false},
                      Namenfall{"Umlaut", QStringLiteral("J\u00f6rg"), false},
                      Namenfall{"Eszett", QStringLiteral("Strau\u00df"), false}, Namenfall{"Punkt", "A.B", false},
                      Namenfall{"Unterstrich", "A_B", false}, Namenfall{"Schraegstrich", "A/B", false},
                      Namenfall{"Zeilenumbruch", "A\nB", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The number is padded with zeros to six digits: 4711 becomes 004711, 0 becomes 000000 and 99999
// becomes 099999. Spaces within a name are kept.
TEST(Uploadkennung, SechsStellenMitFuehrenderNull) {
  EXPECT_EQ(Uploadkennung_Bilden("Abc", "Xyz", 4711), "Abc.Xyz_004711");
  EXPECT_EQ(Uploadkennung_Bilden("Abc Def", "Xyz", 0), "Abc Def.Xyz_000000");
  EXPECT_EQ(Uploadkennung_Bilden("A", "B", 99999), "A.B_099999");
}

// Each of the four parts missing on its own keeps the upload off.
struct Einrichtungsfall {
  const char* name;
  // The switch is one of the four parts: turned off, it keeps the upload off even with complete
  // data.
  bool aktiv;
  QString vorname, nachname, kennung;
  bool eingerichtet;
};
void PrintTo(const Einrichtungsfall& f, std::ostream* os) { *os << f.name; }

class Uploadeinrichtung_Vollstaendig : public ::testing::TestWithParam<Einrichtungsfall> {};

TEST_P(Uploadeinrichtung_Vollstaendig, NurMitAllenVierTeilen) {
  const Einrichtungsfall& f = GetParam();
  Einstellungstabelle e;
  // Each key is written even when its value is false or empty, so these cases test the values;
  // absent keys have their own test below.
  e.Bool_Setzen("Upload_Aktiv", f.aktiv);
  e.Text_Setzen("Vorname", f.vorname);
  e.Text_Setzen("Nachname", f.nachname);
  e.Text_Setzen("Uploadkennung", f.kennung);
  EXPECT_EQ(Upload_Eingerichtet(e), f.eingerichtet);
}

// The first case is complete, and each other one changes a single part of it, so a failure points
// to the part that was not checked.
INSTANTIATE_TEST_SUITE_P(Faelle, Uploadeinrichtung_Vollstaendig,
                         ::testing::Values(Einrichtungsfall{"Vollstaendig", true, "Abc", "Xyz", "Abc.Xyz_004711", true},
                                           Einrichtungsfall{"Ausgeschaltet", false, "Abc", "Xyz", "Abc.Xyz_004711",
                                                            false},
                                           Einrichtungsfall{"OhneVorname", true, "", "Xyz", "Abc.Xyz_004711", false},
                                           Einrichtungsfall{"OhneNachname", true, "Abc", "", "Abc.Xyz_004711", false},
                                           Einrichtungsfall{"OhneKennung", true, "Abc", "Xyz", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading keys that were never stored must count as not set up and must not fail.
TEST(Uploadeinrichtung_Vollstaendig, FehlendeSchluesselHeissenNichtEingerichtet) {
  EXPECT_FALSE(Upload_Eingerichtet(Einstellungstabelle{}));
}

}  // namespace
