// Writes the demo exercise set that ships with Zendrabel: eight German grammar
// sheets for years 5 and 6, two of each grammar kind, and one sheet of each
// vocabulary kind (Demo_Vokabeln.cpp), all on a learning path.
//
//   zendrabel_demo DATEI.db        writes the database (an existing file is replaced)
//   zendrabel_demo --saetze        lists the sounds to speak, one line
//                                  "Dateiname<TAB>gesprochener Text" each: the
//                                  task sounds "Blattnummer-LfdNr" and the
//                                  vocabulary sounds "Schlüssel" (read by
//                                  sounds-erzeugen)
//   zendrabel_demo --bilder ORDNER SCHRIFT
//                                  draws the vocabulary pictures into ORDNER
//                                  with the colour emoji font file SCHRIFT
//
// The grammar sheets are written in the editor's authoring syntax, converted by
// the editor's own conversion into the stored task markup; the vocabulary
// sheets are written in markup. All are saved through the store's own
// Aufgabenblatt_Speichern.
#include <spdlog/spdlog.h>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

#include "Demo_Vokabeln.h"
#include "editor/kern/Autorensyntax.h"
#include "platform/Dialoge.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace {

// One grammar sheet as written by hand. Nummer does more than label it: it is also the first part
// of its sound names and, times ten, its place on the learning path.
struct Demoblatt {
  int Nummer;
  QString Bereich;
  QString Seite;  // help page, appended to the help site
  int Jahrgang;
  QString Art;
  QString Thema;
  QString Angabe;
  QString Beispiel;      // authoring syntax
  QStringList Aufgaben;  // authoring syntax, one task each
  // Counted from 1, unlike the list: {1, 2, 4} on sheet 1 stands for the sounds 1-1, 1-2 and 1-4.
  QList<int> Mit_Sound;  // running numbers of the tasks with a task sound
};

// These texts are stored as the kind of a sheet, and Gesprochener_Satz compares against them to
// decide how a task is read, so both uses have to share one spelling.
const QString Einsetzuebung = QStringLiteral("Einsetzübung");
const QString Zuordnungsuebung = QStringLiteral("Zuordnungsübung");
const QString Multiple_Choice = QStringLiteral("Multiple Choice");
const QString Klickuebung = QStringLiteral("Klickübung");

// The learning path follows the sheet numbers: 10, 20, 30, …
const std::vector<Demoblatt>& Demoblaetter() {
  // Built on the first call and kept for the rest of the run. The fields are filled by position.
  // Nummer has to run from 1 without a gap: the vocabulary sheets are numbered from the size of
  // this list plus one, here 9, and with a gap that number could already be taken.
  static const std::vector<Demoblatt> blaetter = {
      {1,
       QStringLiteral("Verben"),
       QStringLiteral("index.php?title=Verben_im_Praesens"),
       5,
       Einsetzuebung,
       QStringLiteral("Verben in der Gegenwart"),
       QStringLiteral("Füge die richtige Verbform in der #ua#Gegenwart#ue# ein.\n"
                      "Die Grundform des Verbs steht in Klammern."),
       QStringLiteral("Ich *sehe* das Haus. #ha#(sehen)#he#"),
       {QStringLiteral("Ich *gehe* #ha#(gehen)#he# jeden Morgen zur Schule."),
        QStringLiteral("Du *spielst* #ha#(spielen)#he# gern Fußball."),
        QStringLiteral("Meine Schwester *liest* #ha#(lesen)#he# ein spannendes Buch."),
        QStringLiteral("Wir *essen* #ha#(essen)#he# Brot und *trinken* #ha#(trinken)#he# Milch."),
        QStringLiteral("Ihr *fahrt* #ha#(fahren)#he# mit dem Fahrrad in den Park."),
        QStringLiteral("Der Hund *läuft* #ha#(laufen)#he# über die Wiese und *bellt* #ha#(bellen)#he# laut."),
        QStringLiteral("Mein Opa *weiß|weiss* #ha#(wissen)#he# immer eine Antwort.")},
       {1, 2, 4}},
      {2,
       QStringLiteral("Satzbau"),
       QStringLiteral("index.php?title=Satzstellung_im_Aussagesatz"),
       5,
       Zuordnungsuebung,
       QStringLiteral("Satzstellung im Aussagesatz"),
       QStringLiteral("Wähle die #ua#richtige Satzstellung#ue# aus.\n"
                      "Im Aussagesatz steht das Verb an #ba#zweiter Stelle#be#."),
       QStringLiteral("Ich *~sehe das Haus|das Haus sehe*. "),
       {QStringLiteral("Ich *~gehe in die Schule|in die Schule gehe*."),
        QStringLiteral("Am Morgen *ich esse Müsli|~esse ich Müsli|Müsli ich esse*."),
        QStringLiteral("Meine Oma *~backt einen Kuchen|einen Kuchen backt|backt Kuchen einen*."),
        QStringLiteral("Heute *wir spielen im Garten|~spielen wir im Garten*."),
        QStringLiteral("Der Bus *um acht Uhr fährt ab|~fährt um acht Uhr ab|fährt ab um acht Uhr*.")},
       {1, 2}},
      {3,
       QStringLiteral("Satzarten"),
       QStringLiteral("index.php?title=Satzarten"),
       5,
       Multiple_Choice,
       QStringLiteral("Satzarten erkennen"),
       QStringLiteral("Welche Aussagen sind richtig? Mehrere Antworten sind möglich, vielleicht ist auch "
                      "#ba#keine#be# Aussage richtig."),
       QStringLiteral("Das ist ein Haus.*~Der Satz ist ein Aussagesatz.|Der Satz ist ein Fragesatz.|"
                      "~Der Satz enthält ein Subjekt.*"),
       {QStringLiteral("Wie spät ist es?*Der Satz ist ein Aussagesatz.|~Der Satz ist ein Fragesatz.|"
                       "Der Satz ist ein Ausrufesatz.*"),
        QStringLiteral("Komm sofort her!*Der Satz ist ein Fragesatz.|~Der Satz ist ein Aufforderungssatz.|"
                       "~Der Satz endet mit einem Ausrufezeichen.*"),
        QStringLiteral("Die Sonne scheint.*~Der Satz ist ein Aussagesatz.|~Das Verb steht an zweiter Stelle.|"
                       "Der Satz ist ein Fragesatz.*"),
        QStringLiteral("Hallo, Anna!*Der Satz enthält ein Verb.|Der Satz ist ein Fragesatz.|"
                       "Das Verb steht am Ende.*")},
       {}},
      {4,
       QStringLiteral("Satzbau"),
       QStringLiteral("index.php?title=Saetze_bauen"),
       5,
       Klickuebung,
       QStringLiteral("Sätze bauen"),
       QStringLiteral("Bringe die Wörter in die richtige #ua#Reihenfolge#ue#.\n"
                      "Der Satz beginnt mit einem #ba#Großbuchstaben#be#."),
       QStringLiteral("*Haus|das|ein|ist*Ist das ein Haus*?"),
       {QStringLiteral("*Schule|gehe in|die|ich*Ich gehe in die Schule*."),
        QStringLiteral("*spielen|die Kinder|im Garten*Die Kinder spielen im Garten*."),
        QStringLiteral("*du|singen|kannst*Kannst du singen*?"),
        QStringLiteral("*einen Hund|hat|meine Freundin*Meine Freundin hat einen Hund*."),
        QStringLiteral("*morgen|wir|ins Schwimmbad|gehen*Morgen gehen wir ins Schwimmbad*.")},
       {1, 3}},
      {5,
       QStringLiteral("Verben"),
       QStringLiteral("index.php?title=Verben_im_Praeteritum"),
       6,
       Einsetzuebung,
       QStringLiteral("Verben in der Vergangenheit"),
       QStringLiteral("Setze das Verb im #ba#Präteritum#be# ein.\n"
                      "Achte auf die #ua#Person#ue#: ich, du, er, sie, es, wir, ihr, sie."),
       QStringLiteral("Gestern *ging* #ha#(gehen)#he# ich ins Kino und *sah* #ha#(sehen)#he# einen Film."),
       {QStringLiteral("Letzten Sommer *fuhren* #ha#(fahren)#he# wir an die Nordsee."),
        QStringLiteral("Der Lehrer *erklärte* #ha#(erklären)#he# die Aufgabe."),
        QStringLiteral("Weil es regnete, *blieben* #ha#(bleiben)#he# die Kinder im Haus."),
        QStringLiteral("Ich *schrieb* #ha#(schreiben)#he# einen Brief und *schickte* #ha#(schicken)#he# ihn ab."),
        QStringLiteral("Du *kamst* #ha#(kommen)#he# zu spät."),
        QStringLiteral("Die Katze *sprang* #ha#(springen)#he# auf den Tisch und *fraß|frass* #ha#(fressen)#he# "
                       "die Wurst.")},
       {1}},
      {6,
       QStringLiteral("Satzbau"),
       QStringLiteral("index.php?title=Nebensaetze"),
       6,
       Zuordnungsuebung,
       QStringLiteral("Satzstellung im Nebensatz"),
       QStringLiteral("Wähle die richtige Satzstellung im #ua#Nebensatz#ue# aus.\n"
                      "Im Nebensatz mit #ia#weil#ie# oder #ia#dass#ie# steht das Verb am #ba#Ende#be#."),
       QStringLiteral("Ich bleibe zu Hause, weil *~ich krank bin|ich bin krank*."),
       {QStringLiteral("Ich freue mich, weil *heute ist Ferienbeginn|~heute Ferienbeginn ist*."),
        QStringLiteral("Tim weiß, dass *~seine Freunde auf ihn warten|seine Freunde warten auf ihn|"
                       "warten seine Freunde auf ihn*."),
        QStringLiteral("Wir gehen nicht nach draußen, weil *es regnet stark|~es stark regnet*."),
        QStringLiteral("Sie sagt, dass *sie hat den Schlüssel verloren|~sie den Schlüssel verloren hat*."),
        QStringLiteral("Ich komme mit, wenn *~du mich abholst|du holst mich ab* #ha#(Nebensatz)#he#.")},
       {}},
      {7,
       QStringLiteral("Wortarten"),
       QStringLiteral("index.php?title=Wortarten"),
       6,
       Multiple_Choice,
       QStringLiteral("Wortarten bestimmen"),
       QStringLiteral("Welche Aussagen über das #ua#unterstrichene Wort#ue# sind richtig?\n"
                      "Es kann mehrere richtige Antworten geben oder auch #ba#keine#be#."),
       QStringLiteral("Die #ua#Katze#ue# schläft.*~Das Wort ist ein Nomen.|Das Wort ist ein Verb.|"
                      "~Das Wort hat den Artikel die.*"),
       {QStringLiteral("Der #ua#schnelle#ue# Hund rennt.*~Das Wort ist ein Adjektiv.|Das Wort ist ein Verb.|"
                       "~Das Wort beschreibt den Hund näher.*"),
        QStringLiteral("Wir #ua#spielen#ue# im Garten.*Das Wort ist ein Nomen.|~Das Wort ist ein Verb.|"
                       "~Das Wort steht in der Gegenwart.*"),
        QStringLiteral("Das #ua#Fahrrad#ue# ist neu.*~Das Wort ist ein Nomen.|Das Wort ist ein Adjektiv.|"
                       "~Das Wort wird großgeschrieben.*"),
        QStringLiteral("Sie läuft #ua#schnell#ue#.*Das Wort ist ein Nomen.|Das Wort ist ein Artikel.|"
                       "Das Wort ist ein Pronomen.*"),
        QStringLiteral("#ua#Er#ue# liest ein Buch.*~Das Wort ist ein Pronomen.|Das Wort ist ein Verb.|"
                       "Das Wort ist ein Artikel.*")},
       {}},
      {8,
       QStringLiteral("Satzarten"),
       QStringLiteral("index.php?title=Fragesaetze"),
       6,
       Klickuebung,
       QStringLiteral("Fragen bilden"),
       QStringLiteral("Bilde aus den Satzteilen eine #ua#Frage#ue#.\n"
                      "Bei einer Ja-Nein-Frage steht das Verb an #ba#erster Stelle#be#."),
       QStringLiteral("*du|Hunger|hast*Hast du Hunger*?"),
       {QStringLiteral("*ihr|kommt|zu meiner Party*Kommt ihr zu meiner Party*?"),
        QStringLiteral("*wohnst|wo|du*Wo wohnst du*?"),
        QStringLiteral("*hat|deine Schwester|ein Fahrrad*Hat deine Schwester ein Fahrrad*?"),
        QStringLiteral("*um acht Uhr|beginnt|der Unterricht*Beginnt der Unterricht um acht Uhr*?"),
        QStringLiteral("*lange|schon|wartet|er*Wartet er schon lange*?")},
       {2, 5}},
  };
  return blaetter;
}

// --- Authoring syntax → stored markup ------------------------------------

[[noreturn]] void Abbruch(const QString& grund) { throw std::runtime_error(grund.toStdString()); }

// Takes the option by value, because remove changes the string it is called on; the caller's
// option stays as it is.
QString Ohne_Tilde(QString option) { return option.remove(QLatin1Char('~')); }

Aufgabenblatt_erstellt Blattsatz(const Demoblatt& b) {
  // The tasks travel as one text joined by underscores, so a task must not contain an underscore
  // itself: it could not be told from a separator.
  const Umwandlung u = In_Markup_Umwandeln(b.Art, b.Angabe, b.Beispiel, b.Aufgaben.join(QLatin1Char('_')));
  // An error ends the whole run: Abbruch throws, and main prints the sheet number with the message
  // and returns 1.
  if (const auto* fehler = std::get_if<Umwandlungsfehler>(&u))
    Abbruch(QStringLiteral("Blatt %1: ").arg(b.Nummer) + fehler->Meldung);
  const Markuptexte& m = std::get<Markuptexte>(u);
  // Filled by position, so the order has to follow the fields of Aufgabenblatt_erstellt. Example
  // and tasks come converted from m, while Angabe goes in as written. Both numbers are passed as
  // text; Datenbank_Schreiben turns the sheet number back into an int.
  return {b.Bereich,
          Installationseinstellungen{}.Hilfeseite + b.Seite,
          QString::number(b.Nummer),
          QString::number(b.Jahrgang),
          b.Art,
          b.Thema,
          b.Angabe,
          m.Beispielaufgabe,
          m.Beispielloesung,
          m.Aufgaben};
}

// --- Task sounds -------------------------------------------------------------

// The correct sentence of a task as it is read aloud: hints left out, the
// first accepted answer in each gap.
QString Gesprochener_Satz(const QString& art, const QString& text) {
  // The shortest match matters where a sentence has two hints. In "*essen* #ha#(essen)#he# Brot
  // und *trinken* #ha#(trinken)#he# Milch" a greedy match would run from the first #ha# to the
  // last #he# and take "Brot und trinken" with it.
  static const QRegularExpression hinweis(QStringLiteral("#ha#.*?#he#"));
  // Matches a single marker such as #ua#, not the text between two of them, so an underlined word
  // is still spoken.
  static const QRegularExpression tag(QStringLiteral("#[a-z0-9-]+#"));
  // Captures the text up to the first bar or the closing star; the rest of the gap is matched but
  // not captured. "*weiß|weiss*" thus becomes "weiß".
  static const QRegularExpression luecke(QStringLiteral("\\*([^*|]*)[^*]*\\*"));
  QString satz = text;
  // Has to come before the markers are removed: without #ha# and #he# the hint could no longer be
  // found, and "(gehen)" would be read aloud.
  satz.remove(hinweis);
  if (art == Klickuebung) {
    // The parts are: before the first star, the words to click, the solution, the ending.
    // "*du|singen|kannst*Kannst du singen*?" gives "", "du|singen|kannst", "Kannst du singen" and
    // "?", joined to "Kannst du singen?". value() yields an empty text for a part that is not
    // there.
    const QStringList s = satz.split(QLatin1Char('*'));
    satz = s.value(2) + s.value(3);
  } else if (art == Zuordnungsuebung) {
    // Reads one gap per task: the text before it, its options and the text after it. "Ich *~gehe
    // in die Schule|in die Schule gehe*." becomes "Ich gehe in die Schule.". Whatever follows a
    // second gap's opening star would be lost. If several options carry a tilde the last one
    // counts, and if none does the gap stays empty.
    const QStringList s = satz.split(QLatin1Char('*'));
    QString richtig;
    for (const QString& option : s.value(1).split(QLatin1Char('|')))
      if (option.contains(QLatin1Char('~'))) richtig = Ohne_Tilde(option);
    satz = s.value(0) + richtig + s.value(2);
  } else {
    // Replaces every gap of the sentence, so tasks with two verbs are read in full.
    // Multiple_Choice would end up here as well, but no sheet of that kind lists sounds.
    satz.replace(luecke, QStringLiteral("\\1"));
  }
  satz.remove(tag);
  // A removed hint leaves two blanks in a row, which simplified() merges into one. A hint right
  // before the full stop, as in "abholst* #ha#(Nebensatz)#he#.", leaves " .", which is closed up
  // here; other punctuation marks are not treated.
  return satz.simplified().replace(QStringLiteral(" ."), QStringLiteral("."));
}

// --- Dialogs -----------------------------------------------------------------

// Saving asks before overwriting and confirms in a box: every question is
// answered yes; warnings and errors are printed and make the run fail.
class Demo_Dialoge : public Dialoge {
public:
  // Messages of other kinds are dropped silently. The count is read once, at the end of
  // Datenbank_Schreiben, so a warning does not stop the sheets after it from being saved.
  void nachricht(Dialogart art, const QString& titel, const QString& text) override {
    if (art != Dialogart::Warnung && art != Dialogart::Fehler) return;
    ++fehler;
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titel), qUtf8Printable(text));
  }
  bool frage(const QString&, const QString&) override { return true; }
  // Answers with the value the dialog would start with, as does the number input below, so no
  // input waits for a user.
  std::optional<QString> text_eingabe(const QString&, const QString&, const QString& vorgabe) override {
    return vorgabe;
  }
  std::optional<int> ganzzahl_eingabe(const QString&, const QString&, int vorgabe, int, int) override {
    return vorgabe;
  }
  // Nothing here chooses files or asks for a password.
  std::optional<QString> ordner_waehlen(const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> speicherdatei_waehlen(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> passwort_eingabe(const QString&, const QString&) override { return std::nullopt; }
  int fehler = 0;
};

int Saetze_Ausgeben() {
  // The list goes to stdout and is written out at the latest when aus is destroyed on return.
  QTextStream aus(stdout);
  // lfdnr counts from 1 and the list from 0, hence the minus one. The first line is "1-1", a tab
  // and "Ich gehe jeden Morgen zur Schule.". A number beyond the last task would give a line with
  // nothing after the tab, because value() then returns an empty text.
  for (const Demoblatt& b : Demoblaetter())
    for (int lfdnr : b.Mit_Sound)
      aus << b.Nummer << '-' << lfdnr << '\t' << Gesprochener_Satz(b.Art, b.Aufgaben.value(lfdnr - 1)) << '\n';
  // Vocabulary is spoken with its article, one blank between article and word; the key alone names
  // the sound, without a sheet number.
  for (const Demovokabel& v : Demovokabeln()) aus << v.Schluessel << '\t' << v.Artikel << ' ' << v.Wort << '\n';
  return 0;
}

// Builds the set from nothing: topics, then sheets with their path positions, then the settings.
// The first failing step ends it with 1, and the file stays behind as far as it was written.
int Datenbank_Schreiben(const QString& datei) {
  QFile::remove(datei);
  // SQLite looks for a rollback journal under this name when it opens a database; one left from
  // the removed file does not belong to the new one.
  QFile::remove(datei + QStringLiteral("-journal"));
  Demo_Dialoge dialoge;
  // Set before the store is opened, so that its dialogs are answered by dialoge from the start.
  // Being declared before db, dialoge also outlives it.
  plattform().dialoge = &dialoge;
  Einstellungstabelle einstellungen;
  {
    // The block closes the database before the settings are written to the same file.
    // einstellungen stands outside it because both steps use it.
    Datenbank db(datei, einstellungen);
    if (!db.geoeffnet()) return 1;
    std::vector<Aufgabenblatt_erstellt> saetze;
    // All sheets are converted before the first one is saved, so a mistake in the authoring syntax
    // stops the run while no sheet is in the database yet.
    for (const Demoblatt& b : Demoblaetter()) saetze.push_back(Blattsatz(b));
    // The vocabulary sheets continue the numbering: with eight grammar sheets the first of them is
    // number 9.
    for (Aufgabenblatt_erstellt& v :
         Vokabelblaetter(static_cast<int>(Demoblaetter().size()) + 1, Installationseinstellungen{}.Hilfeseite))
      saetze.push_back(std::move(v));
    // Collects each topic once, in the order of first appearance. Satzbau stands on the sheets 2,
    // 4 and 6 but is added a single time, and all topics are there before the sheets that name
    // them.
    QStringList bereiche;
    for (const Aufgabenblatt_erstellt& s : saetze)
      if (!bereiche.contains(s.Themengebiet)) bereiche << s.Themengebiet;
    for (const QString& bereich : bereiche)
      if (!db.Themengebiet_Hinzufuegen(bereich)) return 1;
    for (Aufgabenblatt_erstellt& s : saetze) {
      // The number is turned back from text for the path position, which is set by sheet number
      // and therefore after the sheet has been saved. Sheet 3 lands at 30.
      const int nummer = s.Aufgabenblattnummer.toInt();
      if (!db.Aufgabenblatt_Speichern(s)) return 1;
      if (!db.Lernpfadposition_Aendern(nummer, 10 * nummer)) return 1;
    }
  }
  // The set carries its settings, so that it opens the same everywhere.
  if (!Einstellungen_Schreiben(datei, einstellungen)) return 1;
  // Even if every call above reported success, a warning or error shown on the way makes the exit
  // code 1.
  return dialoge.fehler == 0 ? 0 : 1;
}

}  // namespace

// Returns 0 on success, 1 when the work failed and 2 for a wrong call.
int main(int argc, char** argv) {
  // spdlog's default logger writes to stdout, where --saetze prints its list; informational lines
  // would end up between the sounds.
  spdlog::set_level(spdlog::level::warn);
  const QString argument = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (argument == QLatin1String("--bilder") && argc == 4) {
    QGuiApplication anwendung(argc, argv);  // fonts need the GUI side
    return Demobilder_Zeichnen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  // Also catches --bilder with the wrong number of arguments as long as there is at least one
  // after it, since the branch above wants exactly two.
  if (argument.isEmpty() || argc != 2) {
    std::fprintf(stderr, "Aufruf: zendrabel_demo DATEI.db | --saetze | --bilder ORDNER SCHRIFT\n");
    return 2;
  }
  try {
    // Anything other than --saetze is taken as the path of the database to write. The exception
    // thrown by Abbruch for a faulty sheet arrives in the handler below.
    return argument == QLatin1String("--saetze") ? Saetze_Ausgeben() : Datenbank_Schreiben(argument);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zendrabel_demo: %s\n", e.what());
    return 1;
  }
}
