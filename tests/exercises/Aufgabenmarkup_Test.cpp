/*
 * Feeds task texts and answers with #...# tags through the readers and formatters and compares
 * each outcome with one expected line. Ergebnis picks the function for a row's kind and flattens
 * the returned parts or styled pieces into that line with the help of small writers. Pruefen goes
 * through the rows and also compares what was logged meanwhile. One table covers the stored forms
 * of the texts, the other broken ones, where the expected line fixes what is still read or shown.
 * No row depends on another.
 */
#include <gtest/gtest.h>

#include "exercises/kern/Aufgabenmarkup.h"
#include "support/Log_Mitschnitt.h"
#include "support/Test_Plattform.h"

namespace {

// Each result written as one line, so that a row of a table can say it all.
QString Liste(const QStringList& liste) {
  // An empty list gives an empty text, while a list with one empty entry gives "[]". The tables
  // rely on this: "Loesung2=" means that there is no second answer, "Loesung2=[]" that the empty
  // entry is the answer.
  QString text;
  for (const QString& eintrag : liste) text += QLatin1Char('[') + eintrag + QLatin1Char(']');
  return text;
}

QString Stuecke(const Textstuecke& stuecke) {
  // The style's number is the index into this text, so index 1 gives "U". A style added or moved
  // in Textstil needs the same change here, or the letters in the tables no longer fit.
  static const QString kuerzel = QStringLiteral("NUFKBL");  // in the order of Textstil
  QString text;
  // Pieces are written one by one and never merged, so an empty piece stays visible as "[N:]" and
  // two neighbours of the same style stay apart.
  for (const Textstueck& s : stuecke)
    text += QLatin1Char('[') + kuerzel[static_cast<int>(s.Stil)] + QLatin1Char(':') + s.Text + QLatin1Char(']');
  return text;
}

QString Auswahl(const Auswahl_Teile& t) {
  // All three values go into one arg call, which replaces the markers in a single pass. With
  // chained calls, a "%2" inside a task text would be taken for a marker.
  return QStringLiteral("Vor=[%1] Zuordnungen=%2 Nach=[%3]").arg(t.Text_Vor, Liste(t.Zuordnungen), t.Text_Nach);
}

// Names the function a row calls, not just the exercise type: the two Beispiel kinds share one
// formatter and differ only in its flag.
enum class Art {
  Einsetzuebung,
  Zuordnungsuebung,
  Zuordnungsbeispiel,
  MultipleChoice,
  Klickuebung,
  Zerlegen,
  Angabe,
  Angabe_Zum_Uebersetzen,
  Aufgabentext,
  Beispiel,
  Beispiel_Ohne_Hilfstexte,
  Reinigen,
};

// Only the fill-in, matching, multiple choice and click kinds read loesung; the others ignore it,
// which is why their rows pass an empty text.
QString Ergebnis(Art art, const QString& text, const QString& loesung) {
  switch (art) {
    case Art::Einsetzuebung: {
      const auto t = Einsetzuebung_Lesen(text, loesung);
      // Both answers are lists because a gap can accept several forms: "#la#she's|she is#le#" is
      // written as "[she's][she is]".
      return QStringLiteral("Vor=[%1] Nach=[%2] Nach2=[%3] Loesung=%4 Loesung2=%5")
          .arg(t.Text_Vor, t.Text_Nach, t.Text_Nach2, Liste(t.Loesung), Liste(t.Loesung2));
    }
    case Art::Zuordnungsuebung: {
      const auto t = Zuordnungsuebung_Lesen(text, loesung);
      // Here the answer is a single text and not a list, so the brackets are part of the format.
      return Auswahl(t) + QStringLiteral(" Loesung=[%1]").arg(t.Loesung);
    }
    case Art::Zuordnungsbeispiel:
      // Takes only the text, since the example carries its own choices between the first and the
      // second #bt#.
      return Auswahl(Zuordnungsbeispiel_Lesen(text));
    case Art::MultipleChoice: {
      const auto t = MultipleChoice_Lesen(text, loesung);
      // Several #la#...#le# pairs in the answer give several entries, in the order in which they
      // stand.
      return QStringLiteral("Frage=[%1] Zuordnungen=%2 Loesung=%3")
          .arg(t.Frage, Liste(t.Zuordnungen), Liste(t.Loesung));
    }
    case Art::Klickuebung: {
      const auto t = Klickuebung_Lesen(text, loesung);
      // Whatever follows #le# in the answer is the punctuation mark: "#la#singen#le#?" would give
      // "singen" and "?".
      return QStringLiteral("Zuordnungen=%1 Loesung=[%2] Satzzeichen=[%3]")
          .arg(Liste(t.Zuordnungen), t.Loesung, t.Satzzeichen);
    }
    case Art::Zerlegen: {
      const auto t = Angabentext_Zerlegen(text);
      // The text is cut at #bt# into three parts. Missing parts come back empty and a fourth is
      // dropped, so "A#bt#B#bt#C#bt#D" gives "[A][B][C]".
      return Liste({t.Angabe, t.Beispielaufgabe, t.Beispielloesung});
    }
    case Art::Angabe:
      // If the tags do not pair up, the whole statement becomes one normal piece with its tags
      // visible, and nothing is logged. A full stop is followed by a blank in the result, even
      // inside a number: "3.5" becomes "3. 5".
      return Stuecke(Angabe_Formatieren(text));
    case Art::Angabe_Zum_Uebersetzen:
      // Runs the two steps in sequence: first the statement is prepared, then the remaining tags
      // are removed. The row for this kind expects the same text that the screen test finds in the
      // translation request.
      return Text_reinigen(Angabe_Vorbereiten(text));
    case Art::Aufgabentext:
      // Unlike in a statement, #ba# gives "U" here and not "F", and tags that do not pair up leave
      // a "Parsingfehler" line in the log. The result ends with a normal piece even if that is
      // empty, so an empty text gives "[N:]".
      return Stuecke(Aufgabentext_Formatieren(text));
    case Art::Beispiel:
      // A gap "#i#" becomes a line of underscores with its own style "L", and a solution between
      // #la# and #le# gets the style "B".
      return Stuecke(Beispieltext_Formatieren(text));
    case Art::Beispiel_Ohne_Hilfstexte:
      // The flag leaves out the hints between #ha# and #he#. The blanks on both sides stay, so "A
      // #ha#(x)#he# B" keeps two blanks between A and B.
      return Stuecke(Beispieltext_Formatieren(text, true));
    case Art::Reinigen:
      return Text_reinigen(text);
  }
  // Reached only for a value outside the enum. The switch has no default, so compilers can warn
  // about a kind without a case.
  return {};
}

struct Fall {
  Art art;
  const char* text;
  const char* loesung;
  const char* erwartet;
  // Stands last and has a default, so a row names it only when it expects a log line. The empty
  // default demands that nothing is logged.
  const char* protokoll = "";
};

void Pruefen(const std::vector<Fall>& faelle) {
  for (const Fall& f : faelle) {
    // A new recorder for each row keeps the messages of one row out of the check of the next.
    Log_Mitschnitt mitschnitt;
    // The literals hold umlauts as UTF-8 bytes, hence fromUtf8 on all three. EXPECT lets the
    // remaining rows run after a mismatch, and the streamed text tells which row failed.
    EXPECT_EQ(Ergebnis(f.art, QString::fromUtf8(f.text), QString::fromUtf8(f.loesung)), QString::fromUtf8(f.erwartet))
        << f.text << " | " << f.loesung;
    EXPECT_EQ(mitschnitt.Zeilen().join(QString()), QString::fromUtf8(f.protokoll)) << f.text;
  }
}

// In the first row #i# and #i2# cut the sentence into the three texts before, between and behind
// the gaps, and #la# and #la2# give one answer for each. In the matching rows the list of choices
// starts with an empty entry, so two options make three entries; code that counts or picks options
// has to skip the first.
TEST(Aufgabenmarkup, GespeicherteTexte) {
  Pruefen({
      {Art::Einsetzuebung, "Ich #i# #ha#(essen)#he# Brot und ich #i2# #ha#(trinken)#he# das Wasser.",
       "#la#esse#le##la2#trinke#le2#",
       "Vor=[Ich ] Nach=[  (essen) Brot und ich ] Nach2=[  (trinken) das Wasser.] Loesung=[esse] Loesung2=[trinke]"},
      {Art::Einsetzuebung, "I believe that #i# #ha#(she)#he# a nice girl.", "#la#she's|she is#le#",
       "Vor=[I believe that ] Nach=[  (she) a nice girl.] Nach2=[] Loesung=[she's][she is] Loesung2="},
      // Blanks around "|" belong to the alternatives.
      {Art::Einsetzuebung, "I #i#.", "#la# she's | she is #le#",
       "Vor=[I ] Nach=[.] Nach2=[] Loesung=[she's ][ she is] Loesung2="},
      // Without a gap only the empty entry is right.
      {Art::Einsetzuebung, "Das Haus ist rot.", "#la##le#",
       "Vor=[Das Haus ist rot.] Nach=[] Nach2=[] Loesung=[] Loesung2="},
      {Art::Zuordnungsuebung, "Ich #zoa##zo-oa#gehe in die Schule#zo-oe##zo-oa#in die Schule gehe#zo-oe##zoe#.",
       "#la#gehe in die Schule#le#",
       "Vor=[Ich ] Zuordnungen=[][gehe in die Schule][in die Schule gehe] Nach=[ .] Loesung=[gehe in die Schule]"},
      // Options lose leading blanks and keep trailing ones; hints are resolved.
      {Art::Zuordnungsuebung, "Er #zoa# #zo-oa# geht #zo-oe# #zo-oa#ging #zo-oe# #zoe# heim #ha#(gehen)#he#",
       "#la# geht #le#", "Vor=[Er ] Zuordnungen=[][geht ][ging ] Nach=[ heim  (gehen)] Loesung=[geht]"},
      {Art::Zuordnungsbeispiel,
       "Wähle aus.#bt#Ich #zoa##zo-oa#sehe das Haus#zo-oe##zoe#. #bt#Ich #la#sehe das Haus#le#. ", "",
       "Vor=[Ich ] Zuordnungen=[][sehe das Haus] Nach=[ .]"},
      {Art::Zuordnungsbeispiel, "Wähle aus.#bt##zoa##zo-oa##zo-oe##zoe##bt##la##le#", "",
       "Vor=[ ] Zuordnungen=[][] Nach=[ ]"},
      {Art::MultipleChoice,
       "Ist das ein Baum?#mca#Der Satz ist ein Aussagesatz.#mce##mca#Der Satz ist ein Fragesatz.#mce##mca#Der Satz "
       "enthält ein Verb.#mce#",
       "#la#Der Satz ist ein Fragesatz.#le##la#Der Satz enthält ein Verb.#le#",
       "Frage=[Ist das ein Baum? ] Zuordnungen=[Der Satz ist ein Aussagesatz.][Der Satz ist ein Fragesatz.][Der Satz "
       "enthält ein Verb.] Loesung=[Der Satz ist ein Fragesatz.][Der Satz enthält ein Verb.]"},
      {Art::MultipleChoice, "Frage#mca#a#mce#", "", "Frage=[Frage ] Zuordnungen=[a] Loesung=[]"},
      // Empty pair, untrimmed choices, text behind the last choice not shown.
      {Art::MultipleChoice, "Ist #ha#(sein)#he# das so? #mca##mce##mca# ja #mce#Rest", "#la# ja #le#",
       "Frage=[Ist  (sein) das so? ] Zuordnungen=[][ ja ] Loesung=[ ja ]"},
      {Art::Klickuebung, "#kla#Schule#kle##kla#gehe in#kle##kla#die#kle##kla#ich#kle#",
       "#la#Ich gehe in die Schule#le#.",
       "Zuordnungen=[Schule][gehe in][die][ich] Loesung=[Ich gehe in die Schule] Satzzeichen=[.]"},
      {Art::Klickuebung, "#kla#du#kle##kla#singen#kle##kla#kannst#kle#", "#la#Kannst Du singen#le#?",
       "Zuordnungen=[du][singen][kannst] Loesung=[Kannst Du singen] Satzzeichen=[?]"},
      {Art::Klickuebung, "#kla##kle#", "#la#Satz#le#", "Zuordnungen=[] Loesung=[Satz] Satzzeichen=[]"},
      {Art::Angabe, "Es ist 3.5 m lang.#bt##i##bt##la##le#", "", "[N:Es ist 3. 5 m lang. ]"},
      {Art::Angabe, "Wähle die #ua#richtige Satzstellung#ue# aus.#bt##bt#", "",
       "[N:Wähle die ][U:richtige Satzstellung][N: aus. ]"},
      // Three blanks become two; "#pa#" shows like "#ba#".
      {Art::Angabe, "Lies   genau.#ba#Achtung#be# und #pa#das#pe# #ia#hier#ie#.#bt##bt#", "",
       "[N:Lies  genau. ][F:Achtung][N: und ][F:das][N: ][K:hier][N:. ]"},
      // Overlapping spans: one font per character, italic over bold over underline.
      {Art::Angabe, "#ba#fett #ua#beides#ue# fett#be# #ia#x #ua#y#ue##ie##bt##bt#", "",
       "[F:fett beides fett][N: ][K:x y]"},
      {Art::Angabe_Zum_Uebersetzen, "Füge die richtige Verbform in der #ua#Gegenwart#ue# ein.#bt##i##bt##la##le#", "",
       "Füge die richtige Verbform in der Gegenwart ein. "},
      {Art::Aufgabentext, "#ua#Gegenwart#ue#", "", "[U:Gegenwart][N:]"},
      {Art::Aufgabentext, "Ich #ia#gehe#ie# nach #ba#Hause#be#.", "", "[N:Ich ][K:gehe][N: nach ][U:Hause][N:.]"},
      // A closing name only needs the opening name's letter.
      {Art::Aufgabentext, "#pa#a#pe##ia#b#ia#", "", "[U:a][K:b][N:]"},
      {Art::Aufgabentext, "#ha#x#he# #ua#y#ue#", "", "[N:#ha#x#he# #ua#y#ue#]", "Parsingfehler: #ha#x#he# #ua#y#ue#"},
      // Only other tags: shown as typed, no parse error.
      {Art::Aufgabentext, "Er #ha#(gehen)#he# heim", "", "[N:Er #ha#(gehen)#he# heim]"},
      {Art::Beispiel, "Ich #i# das Haus.", "", "[N:Ich ][L: _______ ][N: das Haus. ]"},
      {Art::Beispiel, "Ich #i# das Haus. #ha#(sehen)#he#", "", "[N:Ich ][L: _______ ][N: das Haus.  (sehen) ]"},
      {Art::Beispiel_Ohne_Hilfstexte, "Ich #la#sehe#le# das Haus. #ha#(sehen)#he#", "",
       "[N:Ich ][B:sehe][N: das Haus. ]"},
      {Art::Beispiel, "Ich #la#sehe#le# das Haus. #ha#(sehen)#he#", "", "[N:Ich ][B:sehe][N: das Haus.  (sehen) ]"},
      {Art::Beispiel_Ohne_Hilfstexte, "A #ha#(x)#he# B #ha#(y)#he# C", "", "[N:A  B  C ]"},
      {Art::Beispiel_Ohne_Hilfstexte, "Ich #la#esse#le# und #la2#trinke#le2#.", "",
       "[N:Ich ][B:esse][N: und ][B:trinke][N: . ]"},
      {Art::Beispiel, "Ich #la#sehe das Haus#le#. ", "", "[N:Ich ][B:sehe das Haus][N: . ]"},
      // Names the formatter does not know appear as words.
      {Art::Beispiel, "#ua#unter#ue# #ia#schräg#ie# #ba#fett#be# #pa#p#pe#", "",
       "[U:unter][N: ][K:schräg][N: ][U:fett][N: pa p pe ]"},
      // The texts of a sheet without example.
      {Art::Beispiel, "#i#", "", "[L: _______ ][N: ]"},
      {Art::Beispiel_Ohne_Hilfstexte, "#la##le#", "", "[N: ]"},
      {Art::Reinigen, "Er #i#geht#la#", "", "Er eht"},
      {Art::Reinigen, "Ohne Markierung.", "", "Ohne Markierung."},
      {Art::Reinigen, "#ab", "", ""},
  });
}

// Each row still expects a result, so the readers must cope with missing tags. An answer without
// #le# runs to the end of the text, as "#la#x" gives "x", and "#i2#" in front of "#i#" stays
// ordinary text. Without any choices the matching reader returns one empty entry, while the
// multiple choice reader returns an empty list.
TEST(Aufgabenmarkup, FehlerhafteTexte) {
  Pruefen({
      {Art::Einsetzuebung, "", "", "Vor=[] Nach=[] Nach2=[] Loesung=[] Loesung2="},
      // A second answer without a second gap is ignored ...
      {Art::Einsetzuebung, "Ich #i# gern.", "#la#esse#le##la2#trinke#le2#",
       "Vor=[Ich ] Nach=[ gern.] Nach2=[] Loesung=[esse] Loesung2="},
      // ... and a second gap without answer takes only the empty entry.
      {Art::Einsetzuebung, "Ich #i# und #i2#.", "#la#a#le#",
       "Vor=[Ich ] Nach=[ und ] Nach2=[.] Loesung=[a] Loesung2=[]"},
      {Art::Einsetzuebung, "A #i2# B #i# C", "#le2#", "Vor=[A #i2# B ] Nach=[ C] Nach2=[] Loesung=[#le2#] Loesung2=[]"},
      {Art::Zuordnungsuebung, "Nur Text", "", "Vor=[Nur Text ] Zuordnungen=[] Nach=[] Loesung=[]"},
      {Art::Zuordnungsuebung, "A #zoa##zo-oa#x#zo-oa#y", "#la#x",
       "Vor=[A ] Zuordnungen=[][x#zo-oa#y] Nach=[] Loesung=[x]"},
      {Art::Zuordnungsuebung, "#zoa#lose#zoe#", "", "Vor=[ ] Zuordnungen=[] Nach=[ ] Loesung=[]"},
      {Art::Zuordnungsbeispiel, "Nur die Angabe", "", "Vor=[ ] Zuordnungen=[] Nach=[]"},
      {Art::MultipleChoice, "Frage?", "#la#x", "Frage=[Frage? ] Zuordnungen= Loesung=[x]"},
      {Art::MultipleChoice, "#mce#F#mca#a", "", "Frage=[#mce#F ] Zuordnungen=[a] Loesung=[]"},
      {Art::Klickuebung, "#kla#", "", "Zuordnungen=[] Loesung=[] Satzzeichen=[]"},
      {Art::Klickuebung, "#kla#a#kle#", "Satz", "Zuordnungen=[a] Loesung=[Satz] Satzzeichen=[]"},
      {Art::Zerlegen, "Nur die Angabe", "", "[Nur die Angabe][][]"},
      {Art::Zerlegen, "A#bt#B#bt#C#bt#D", "", "[A][B][C]"},
      // Statements whose tags do not pair up are shown as they are.
      {Art::Angabe, "", "", ""},
      {Art::Angabe, "#ua##ue#", "", ""},
      {Art::Angabe, "Achtung #ba#fett.", "", "[N:Achtung #ba#fett. ]"},
      {Art::Angabe, "Nummer # 5", "", "[N:Nummer # 5]"},
      {Art::Angabe, "Ende#", "", "[N:Ende#]"},
      {Art::Angabe, "#be#x#ba#", "", "[N:#be#x#ba#]"},
      {Art::Angabe, "#ba#be#", "", "[N:#ba#be#]"},
      {Art::Angabe, "Mach #ua#das#ue#. #i#", "", "[N:Mach #ua#das#ue#. #i#]"},
      {Art::Aufgabentext, "", "", "[N:]"},
      {Art::Aufgabentext, "#", "", "[N:#]"},
      {Art::Aufgabentext, "#ba##be#", "", "[U:][N:]"},
      // The labels made before the error stay.
      {Art::Aufgabentext, "Ich #ba#gehe", "", "[N:Ich ][N:Ich #ba#gehe]", "Parsingfehler: Ich #ba#gehe"},
      {Art::Aufgabentext, "#ia#x#ue#", "", "[N:#ia#x#ue#]", "Parsingfehler: #ia#x#ue#"},
      {Art::Aufgabentext, "#be#x#ba#y", "", "[N:#be#x#ba#y]", "Parsingfehler: #be#x#ba#y"},
      {Art::Beispiel, "", "", ""},
      {Art::Beispiel, "#", "", ""},
      {Art::Beispiel, "#la#ohne Ende", "", "[B:ohne Ende][N: ]"},
      // Suppression fails: the raw text, hint tags as words.
      {Art::Beispiel_Ohne_Hilfstexte, "A #he#x#ha# B", "", "[N:A he x ha B ]"},
      {Art::Beispiel_Ohne_Hilfstexte, "#ha#a#he# #ha#b", "", "[N:ha a he ha b ]"},
      {Art::Reinigen, "", "", ""},
      {Art::Reinigen, "a##la#b", "", "a"},
      {Art::Reinigen, "Ende#", "", "Ende"},
  });
}

}  // namespace
