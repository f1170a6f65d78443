// The authoring syntax both ways: the stored texts of the templates, every
// refusal with the task it names, and the round trip load → save.
#include <gtest/gtest.h>

#include <random>

#include "editor/kern/Autorensyntax.h"
#include "editor/kern/Vorlagen.h"
#include "support/Test_Plattform.h"

namespace {

const QString E = QStringLiteral("Einsetzübung");
const QString Z = QStringLiteral("Zuordnungsübung");
const QString M = QStringLiteral("Multiple Choice");
const QString K = QStringLiteral("Klickübung");

struct Paar {
  QString Aufgabentext;
  QString Loesungstext;
  bool operator==(const Paar&) const = default;
};
void PrintTo(const Paar& p, std::ostream* os) {
  *os << "{" << p.Aufgabentext.toStdString() << " | " << p.Loesungstext.toStdString() << "}";
}

}  // namespace

void PrintTo(const Umwandlungsfehler& f, std::ostream* os) {
  *os << "{" << f.Meldung.toStdString() << ", Aufgabe " << f.Aufgabe << "}";
}

namespace {

// Example first, then the tasks.
std::vector<Paar> Gespeichert(const Markuptexte& m) {
  std::vector<Paar> paare{{m.Beispielaufgabe, m.Beispielloesung}};
  int n = 0;
  for (const Aufgabe_erstellt& a : m.Aufgaben) {
    EXPECT_EQ(a.LfdNr, ++n);
    paare.push_back({a.Aufgabentext, a.Loesungstext});
  }
  return paare;
}

Markuptexte Speichern(const QString& art, const QString& beispiel, const QString& aufgaben,
                      const QString& angabe = QStringLiteral("Angabe")) {
  const Umwandlung u = In_Markup_Umwandeln(art, angabe, beispiel, aufgaben);
  if (const auto* f = std::get_if<Umwandlungsfehler>(&u)) {
    ADD_FAILURE() << "refused: " << f->Meldung.toStdString();
    return {};
  }
  return std::get<Markuptexte>(u);
}

Autorentexte Laden(const QString& art, const Markuptexte& m) {
  std::vector<Gespeicherte_Aufgabe> aufgaben;
  for (const Aufgabe_erstellt& a : m.Aufgaben) aufgaben.push_back({a.Aufgabentext, a.Loesungstext});
  const auto t = In_Autorensyntax_Umwandeln(art, m.Beispielaufgabe, m.Beispielloesung, aufgaben);
  EXPECT_TRUE(t);
  return t.value_or(Autorentexte{});
}

struct Vorlagenfall {
  QString Art;
  std::vector<Paar> Gespeichert;
};

TEST(Autorensyntax, VorlagenErgebenDieGespeichertenTexteUndKommenUnveraendertZurueck) {
  const std::vector<Vorlagenfall> faelle = {
      {E,
       {{"Ich #i# das Haus. #ha#(sehen)#he#", "Ich #la#sehe#le# das Haus. #ha#(sehen)#he#"},
        {"Ich #i# in die Schule.#ha#(gehen)#he#", "#la#gehe#le#"},
        {"Ich #i# #ha#(essen)#he# Brot und ich #i2# #ha#(trinken)#he# das Wasser.", "#la#esse#le##la2#trinke#le2#"},
        {"(Noch ein Beispiel mit 2 Lösungen:) I believe that #i# #ha#(she)#he# a nice girl.", "#la#she's|she is#le#"},
        {"(je 2 Lösungen:) I believe that #i# #ha#(she)#he# a nice girl and that #i2# #ha#(he)#he# a nice boy.",
         "#la#she's|she is#le##la2#he's|he is#le2#"}}},
      {Z,
       {{"Ich #zoa##zo-oa#sehe das Haus#zo-oe##zo-oa#das Haus sehe#zo-oe##zoe#. ", "Ich #la#sehe das Haus#le#. "},
        {"Ich #zoa##zo-oa#gehe in die Schule#zo-oe##zo-oa#in die Schule gehe#zo-oe##zoe#.",
         "#la#gehe in die Schule#le#"},
        {"Ich #zoa##zo-oa#Brot esse#zo-oe##zo-oa#esse Brot#zo-oe##zo-oa#Brot ess#zo-oe##zoe#.", "#la#esse Brot#le#"}}},
      {K,
       {{"#kla#Haus#kle##kla#das#kle##kla#ein#kle##kla#ist#kle#", "#kla#Ist das ein Haus?#kle#"},
        {"#kla#Schule#kle##kla#gehe in#kle##kla#die#kle##kla#ich#kle#", "#la#Ich gehe in die Schule#le#."},
        {"#kla#du#kle##kla#singen#kle##kla#kannst#kle#", "#la#Kannst Du singen#le#?"},
        {"#kla#du#kle##kla#singen#kle##kla#kannst#kle#", "#la#Du kannst singen#le#."}}},
      {M,
       {{"Das ist ein Haus.#mca#Der Satz ist ein Aussagesatz.#mce##mca#Der Satz ist ein Fragesatz.#mce##mca#Der Satz "
         "enthält ein Subjekt.#mce#",
         "#la#Der Satz ist ein Aussagesatz.#le##la#Der Satz enthält ein Subjekt.#le#"},
        {"Das ist ein Baum.#mca#Der Satz ist ein Aussagesatz.#mce##mca#Der Satz ist ein Fragesatz.#mce##mca#Der Satz "
         "enthält ein Subjekt.#mce#",
         "#la#Der Satz ist ein Aussagesatz.#le##la#Der Satz enthält ein Subjekt.#le#"},
        {"Ist das ein Baum?#mca#Der Satz ist ein Aussagesatz.#mce##mca#Der Satz ist ein Fragesatz.#mce##mca#Der Satz "
         "enthält ein Verb.#mce#",
         "#la#Der Satz ist ein Fragesatz.#le##la#Der Satz enthält ein Verb.#le#"}}},
  };
  ASSERT_EQ(Vorlagen().size(), faelle.size());
  for (const Vorlagenfall& f : faelle) {
    SCOPED_TRACE(f.Art.toStdString());
    const Vorlage* v = Vorlage_Fuer(f.Art);
    ASSERT_TRUE(v);
    const Markuptexte m = Speichern(f.Art, v->Beispiel, v->Aufgaben, v->Angabe);
    EXPECT_EQ(Gespeichert(m), f.Gespeichert);
    // Loading gives the template's own fields back.
    EXPECT_EQ(Laden(f.Art, m), (Autorentexte{v->Beispiel, v->Aufgaben}));
  }
  EXPECT_EQ(Vorlage_Fuer(QStringLiteral("Vokabel-Hörübung")), nullptr);
}

struct Ablehnung {
  QString Art;
  QString Beispiel;
  QString Aufgaben;
  QString Meldung;
  int Aufgabe;
  QString Angabe = QStringLiteral("Angabe");
};

TEST(Autorensyntax, JedeAblehnungMitIhrerMeldungUndAufgabe) {
  const QString typ = QStringLiteral("Der Aufgabentyp scheint falsch gewählt zu sein.");
  const QString bt = QStringLiteral("Die Zeichenfolge #bt# darf in Angabe und Beispiel nicht vorkommen.");
  const std::vector<Ablehnung> faelle = {
      {E, "a*b", "*x*", "Im Beispiel ist die Zahl der * Zeichen nicht 0, 2 oder 4.", 0},
      {E, "a*b*", "*x*_y_*z*z*", "In Aufgabe 3 ist die Zahl der * Zeichen nicht 0, 2 oder 4.", 3},
      {E, "", "a*b*c*d*e*f", "In Aufgabe 1 ist die Zahl der * Zeichen nicht 0, 2 oder 4.", 1},
      // Matching: two tasks with three "~" are refused before the (faulty) example.
      {Z, "*", "*~a|~b*_*~c|d*", typ, 0},
      {Z, "", "*~a*_*~b*", typ, 0},
      {Z, "*~a|b", "*~a|b*", "Falsche Zahl von * im Beispiel.", 0},
      {Z, "", "*~a|b*_*~c|d**", "Falsche Zahl von * in Aufgabe 2.", 2},
      {Z, "", "*~a|~b*_*c|d*", "In mindestens einer Aufgabe ist keine Lösung mit '~' markiert.", 2},
      {K, "", "*a|b*a b*.*", typ, 0},
      {K, "", "*a*a*.", typ, 0},
      {K, "*a|b*a b", "*a|b*a b*.", "Falsche Zahl von * im Beispiel.", 0},
      {K, "", "*a|b*a b*.*_*a|b*a b", "Falsche Zahl von * in Aufgabe 1.", 1},
      {K, "", "*du|singen|kannst*Kannst Du singen*?_*gehe in|die|ich*Ich gehe in die Schule*.",
       "In Aufgabe 2 passt die Lösung nicht zur Aufgabe.", 2},
      // A task without stars has no sentence to check: refused by the word check.
      {K, "", "ohne Sterne_*a|b*a b*.*x*y*", "In Aufgabe 1 passt die Lösung nicht zur Aufgabe.", 1},
      {M, "", "a*x*", typ, 0},
      {M, "", "a*x|y*_b*x|y", typ, 0},
      {M, "a*x|y", "a*x|y*", "Falsche Zahl von * im Beispiel.", 0},
      {M, "", "a*x|~y*b*c*_d", "Falsche Zahl von * in Aufgabe 1.", 1},
      {"Vokabel-Zuordnungsübung", "", "*~a|b*", "Unbekannte Aufgabenblattart.", 0},
      {E, "", "*x*", bt, 0, "Text #bt# Text"},
      {M, "Frage #bt#*a|b*", "a*x|y*", bt, 0},
      // Also when the "#bt#" only arises in the stored texts.
      {E, "", "*x*", bt, 0, "Text #bt"},
      {M, "Frage*#b~t#|b*", "a*x|y*", bt, 0},
      {K, "*a|b*a b #b*t#", "*a|b*a b*.", bt, 0},
  };
  for (const Ablehnung& f : faelle) {
    SCOPED_TRACE((f.Art + " / " + f.Beispiel + " / " + f.Aufgaben).toStdString());
    const Umwandlung u = In_Markup_Umwandeln(f.Art, f.Angabe, f.Beispiel, f.Aufgaben);
    ASSERT_TRUE(std::holds_alternative<Umwandlungsfehler>(u));
    EXPECT_EQ(std::get<Umwandlungsfehler>(u), (Umwandlungsfehler{f.Meldung, f.Aufgabe}));
  }
}

TEST(Autorensyntax, WortpruefungDerKlickuebung) {
  const std::vector<std::pair<QString, bool>> faelle = {
      {"*du|singen|kannst*Kannst Du singen*?", true},     // case does not count
      {"*du|du|singen|kannst*Kannst du singen*?", true},  // repetitions do not count
      {"*du singen|kannst*Kannst du singen*?", true},     // a chunk may hold several words
      {"*gehe in|die|ich*Ich gehe in die Schule*.", false}, {"*du|singen|kannst|nicht*Kannst du singen*?", false},
      {"*du|singen|kannst*Kannst  du singen*?", false},  // the double blank gives an empty word
      {"*du||singen|kannst*Kannst  du singen*?", true},  // … which an empty chunk matches
  };
  for (const auto& [aufgabe, passt] : faelle) {
    SCOPED_TRACE(aufgabe.toStdString());
    const Umwandlung u = In_Markup_Umwandeln(K, {}, {}, aufgabe);
    EXPECT_EQ(std::holds_alternative<Markuptexte>(u), passt);
  }
}

TEST(Autorensyntax, SonderfaelleDerGespeichertenTexte) {
  struct Fall {
    QString Art, Beispiel, Aufgaben;
    std::vector<Paar> Gespeichert;
  };
  const std::vector<Fall> faelle = {
      // No example, an empty field, a field ending with "_", an "_" inside a word.
      {E, "", "", {{"#i#", "#la##le#"}, {"", "#la##le#"}}},
      {E, "Ohne Lücke", " *a* \n_\n", {{"#i#", "#la##le#"}, {"#i#", "#la#a#le#"}, {"", "#la##le#"}}},
      {E, "", "Schul_weg", {{"#i#", "#la##le#"}, {"Schul", "#la##le#"}, {"weg", "#la##le#"}}},
      {E, "**", "", {{"#i#", "#la##le#"}, {"", "#la##le#"}}},
      // Matching: several marked options; the example joins them, a task keeps the last one.
      {Z,
       "v *~a|~b|c* n",
       "*~x|~y|z*_q",
       {{"v #zoa##zo-oa#a#zo-oe##zo-oa#b#zo-oe##zo-oa#c#zo-oe##zoe# n", "v #la#ab#le# n"},
        {"#zoa##zo-oa#x#zo-oe##zo-oa#y#zo-oe##zo-oa#z#zo-oe##zoe#", "#la#y#le#"},
        {"#zoa##zo-oa##zo-oe##zoe#", "#la##le#"}}},
      {Z,
       "",
       "Text ohne Block ~|_*~a*",
       {{"#zoa##zo-oa##zo-oe##zoe#", "#la##le#"},
        {"#zoa##zo-oa##zo-oe##zoe#", "#la##le#"},
        {"#zoa##zo-oa#a#zo-oe##zoe#", "#la#a#le#"}}},
      // Multiple choice: no "~" gives an empty solution; the example may hold more stars.
      {M,
       "F*a|~b*rest*x*",
       "Frage?*a|b*",
       {{"F#mca#a#mce##mca#b#mce#", "#la#b#le#"}, {"Frage?#mca#a#mce##mca#b#mce#", ""}}},
      {M, "", "F*a|b*weg", {{"#mca##mce#", "#la##le#"}, {"F#mca#a#mce##mca#b#mce#", ""}}},
      {K, "", "*a|b*b a*", {{"#kla##kle#", "#kla##kle#"}, {"#kla#a#kle##kla#b#kle#", "#la#b a#le#"}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE((f.Art + " / " + f.Beispiel + " / " + f.Aufgaben).toStdString());
    EXPECT_EQ(Gespeichert(Speichern(f.Art, f.Beispiel, f.Aufgaben)), f.Gespeichert);
  }
}

TEST(Autorensyntax, LadenVonTextenDieDerEditorSoNichtSchreibt) {
  struct Fall {
    QString Art;
    Paar Beispiel;
    Paar Aufgabe;
    Autorentexte Erwartet;
  };
  const std::vector<Fall> faelle = {
      // A fill-in example solution without "#la#" loads as "**"; a task without solution as it is stored.
      {E, {"#i#", "Ich sehe."}, {"Ich #i#.", "kaputt"}, {"**", "Ich #i#."}},
      {Z, {"#zoa##zo-oa#a#zo-oe##zoe#", ""}, {"#zoa##zo-oa#a#zo-oe##zoe#", ""}, {"*a*", "#zoa##zo-oa#a#zo-oe##zoe#"}},
      {K, {"#kla#a#kle#", "#kla#A.#kle#"}, {"#kla#a#kle#", "ohne"}, {"*a*A*.", "#kla#a#kle#"}},
      // A multiple-choice text that cannot be taken apart becomes empty.
      {M, {"Frage#mca#a", "#la#a#le#"}, {"Frage ohne Auswahl", ""}, {"", ""}},
      {M, {"F#mca##mce##mca#b#mce#", ""}, {"F#mca#b#mce#", "#la#b#le#"}, {"F*|b*", "F*~b*"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Art.toStdString());
    EXPECT_EQ(In_Autorensyntax_Umwandeln(f.Art, f.Beispiel.Aufgabentext, f.Beispiel.Loesungstext,
                                         {{f.Aufgabe.Aufgabentext, f.Aufgabe.Loesungstext}}),
              f.Erwartet);
  }
  EXPECT_FALSE(In_Autorensyntax_Umwandeln(QStringLiteral("Vokabel-Hörübung"), {}, {}, {}));
  // The vocabulary matching kind loads like the matching kind.
  EXPECT_EQ(In_Autorensyntax_Umwandeln(QStringLiteral("Vokabel-Zuordnungsübung"), "#zoa##zo-oa#x#zo-oe##zoe#",
                                       "#la#x#le#", {})
                ->Beispiel,
            QStringLiteral("*~x*"));
}

// Tags the author typed next to each other load back as typed: the load reads
// the stored texts tag by tag, so "#ua#la#ue#" holds no solution tag, and a
// chunk "ua" between chunk tags no author tag.
TEST(Autorensyntax, AutorentagsKommenBeimLadenUnveraendertZurueck) {
  struct Fall {
    QString Art, Beispiel, Aufgaben;
  };
  const std::vector<Fall> faelle = {
      {E, "Die Sch#ua#ü#ue#le#ua#r#ue# *lesen*", "Sch#ua#ü#ue#i#ua#r#ue# *a|b*"},
      {Z, "#ua#la#ue# *~a|b* n", "x#ua#zoa#ue# *~a|b* y"},
      {M, "F#ua#la#ue#*~a|b*", "F#ua#mca#ue#*a|~b*"},
      {K, "*ua|b*b ua*.", "*ua|b|c*b ua c*."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE((f.Art + " / " + f.Beispiel + " / " + f.Aufgaben).toStdString());
    const Autorentexte t = Laden(f.Art, Speichern(f.Art, f.Beispiel, f.Aufgaben));
    EXPECT_EQ(t.Beispiel, f.Beispiel);
    EXPECT_EQ(t.Aufgaben, f.Aufgaben);
  }
}

// Saving again what a load shows gives the stored texts it was loaded from.
void Rundreise_Pruefen(const QString& art, const QString& beispiel, const QString& aufgaben) {
  const Markuptexte m = Speichern(art, beispiel, aufgaben);
  const Autorentexte t = Laden(art, m);
  EXPECT_EQ(Gespeichert(Speichern(art, t.Beispiel, t.Aufgaben)), Gespeichert(m));
}

// Sheets of every kind made up from a small vocabulary, in the forms a
// author writes: with and without example, hints, alternatives, emphasis.
struct Blattgenerator {
  std::mt19937 zufall{20241211};
  QString Wort() {
    static const QStringList woerter = {"Haus",         "der",   "ist", "groß", "#ha#(gehen)#he#",
                                        "#ua#Baum#ue#", "läuft", "Öl",  "ja",   "es"};
    return woerter[std::uniform_int_distribution<int>(0, int(woerter.size()) - 1)(zufall)];
  }
  int Zahl(int bis) { return std::uniform_int_distribution<int>(0, bis)(zufall); }
  QString Satz() {
    QStringList s;
    for (int i = Zahl(3); i >= 0; --i) s << Wort();
    return s.join(' ');
  }
  QString Optionen(bool markiert, bool genau_eine) {
    QStringList o;
    const int anzahl = 1 + Zahl(3), richtig = Zahl(anzahl - 1);
    for (int i = 0; i < anzahl; ++i) {
      const QString text = Satz() + QString::number(i);  // options differ
      o << ((genau_eine ? i == richtig : markiert && Zahl(1) == 1) ? "~" + text : text);
    }
    return o.join('|');
  }
  QString Aufgabe(const QString& art) {
    if (art == E) {
      QString a = Satz() + " *" + Wort() + (Zahl(1) ? "|" + Wort() : "") + "* " + Satz();
      return Zahl(1) ? a + " *" + Wort() + "* ." : a;
    }
    if (art == Z) return Satz() + " *" + Optionen(true, true) + "* " + Satz();
    if (art == M) return Satz() + "?*" + Optionen(true, false) + "*";
    QStringList woerter;
    for (int i = Zahl(3); i >= 0; --i) woerter << Wort() + QString::number(i);
    QStringList gemischt = woerter;
    std::shuffle(gemischt.begin(), gemischt.end(), zufall);
    return "*" + gemischt.join('|') + "*" + woerter.join(' ') + "*" + (Zahl(1) ? "." : "?");
  }
};

TEST(Autorensyntax, RundreiseUeberErzeugteBlaetter) {
  Blattgenerator g;
  for (const QString& art : {E, Z, M, K})
    for (int blatt = 0; blatt < 40; ++blatt) {
      QStringList aufgaben;
      for (int i = g.Zahl(5); i >= 0; --i) aufgaben << g.Aufgabe(art);
      // The whole-field check wants a "|" somewhere.
      aufgaben << (art == E ? " x *a|b* y" : art == Z ? " *~a|b* " : art == M ? "F*a|~b*" : "*a|b*b a*.");
      const QString beispiel = g.Zahl(3) == 0 && art != K ? QString() : g.Aufgabe(art);
      const QString feld = aufgaben.join(g.Zahl(1) ? "\n_\n" : "_");
      SCOPED_TRACE((art + " / " + beispiel + " / " + feld).toStdString());
      Rundreise_Pruefen(art, beispiel, feld);
    }
}

// Where loading and saving again does not give back the stored texts.
TEST(Autorensyntax, DokumentierteAusnahmenDerRundreise) {
  struct Ausnahme {
    QString Art, Beispiel, Aufgaben;
    QString Meldung_Beim_Erneuten_Speichern;  // empty: saved, but with other texts
  };
  const std::vector<Ausnahme> faelle = {
      // A click sheet without example loads its example as "**".
      {K, "", "*a|b*a b*.", "Falsche Zahl von * im Beispiel."},
      // Text the save drops held the "|" or "~" that the whole-field check counted.
      {Z, "", "Text ~|_*~a*", "Der Aufgabentyp scheint falsch gewählt zu sein."},
      {M, "", "F*a*|", "Der Aufgabentyp scheint falsch gewählt zu sein."},
      {K, "", "|*a*a*.", "Der Aufgabentyp scheint falsch gewählt zu sein."},
      // The load marks every option or choice equal to a correct one.
      {Z, "", "*~a|a*", "Der Aufgabentyp scheint falsch gewählt zu sein."},
      {M, "", "F*~a|a*", ""},
      // A matching example with several "~" stores their joined texts, which no option matches.
      {Z, "*~a|~b*", "*~a|b*", ""},
      // Tags of the markup typed by the author are read back as markup.
      {E, "", "a #i# b *x* c", ""},
  };
  for (const Ausnahme& f : faelle) {
    SCOPED_TRACE((f.Art + " / " + f.Beispiel + " / " + f.Aufgaben).toStdString());
    const Markuptexte m = Speichern(f.Art, f.Beispiel, f.Aufgaben);
    const Autorentexte t = Laden(f.Art, m);
    const Umwandlung erneut = In_Markup_Umwandeln(f.Art, QStringLiteral("Angabe"), t.Beispiel, t.Aufgaben);
    if (f.Meldung_Beim_Erneuten_Speichern.isEmpty()) {
      ASSERT_TRUE(std::holds_alternative<Markuptexte>(erneut));
      EXPECT_NE(Gespeichert(std::get<Markuptexte>(erneut)), Gespeichert(m));
    } else {
      ASSERT_TRUE(std::holds_alternative<Umwandlungsfehler>(erneut));
      EXPECT_EQ(std::get<Umwandlungsfehler>(erneut).Meldung, f.Meldung_Beim_Erneuten_Speichern);
    }
  }
}

TEST(Autorensyntax, AufgabeImFeldFuerDenCursor) {
  const QString feld = QStringLiteral("erste\n_\n  zweite Aufgabe \n_\n_");
  const std::vector<std::pair<int, std::optional<QString>>> faelle = {
      {1, "erste"}, {2, "zweite Aufgabe"}, {3, ""}, {4, ""}, {5, std::nullopt}, {0, std::nullopt}};
  for (const auto& [n, text] : faelle) {
    SCOPED_TRACE(n);
    const auto b = Aufgabe_Im_Feld(feld, n);
    ASSERT_EQ(b.has_value(), text.has_value());
    if (b) {
      EXPECT_EQ(feld.mid(b->Anfang, b->Ende - b->Anfang), *text);
      EXPECT_EQ(feld.mid(b->Anfang, b->Ende - b->Anfang), Aufgaben_Trennen(feld).value(n - 1));
    }
  }
}

}  // namespace
