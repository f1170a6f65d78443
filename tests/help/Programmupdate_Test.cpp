/*
 * Runs the program update from the version check to the start of the updater, against a local test
 * server and with real signatures. A test fills the map bereich, may then spoil parts of it, and
 * calls Ausfuehren(), which writes the map to the server's folder, runs the update in the event
 * loop and returns the dialogs shown. Changes to bereich therefore have to come before that call.
 * The results are read from the dialogs, the number of requests and the files in the working
 * directory, to which the relative paths refer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

#include "help/Update_Testhilfen.h"
#include "help/bildschirme/Programmupdate.h"
#include "platform/Http_Client.h"
#include "support/Http_Testserver.h"
#include "support/Nginx_Testserver.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

const QString Titel = QStringLiteral("Zendrabel-Programm updaten");
// The expected question includes its default answer, Nein, so a changed default would fail the
// comparison too.
const Dialogeintrag Frage{Dialogart::Frage, QStringLiteral("Zendrabel-Programm updaten?"),
                          QStringLiteral("Neue Version von Zendrabel herunterladen und einspielen?"),
                          Vorgabe_Antwort::Nein};
const Dialogeintrag Aktuell{Dialogart::Information, Titel,
                            QStringLiteral("Kein Update nötig, Zendrabel ist bereits auf dem neuesten Stand.")};
const Dialogeintrag Installiert{Dialogart::Information, Titel,
                                QStringLiteral("Neue Version von Zendrabel wird nun installiert. \nZendrabel wird "
                                               "dazu neu gestartet")};
// Expected when an archive's signature is missing or does not match. Other failures, such as a
// missing archive or a forbidden entry, use Fehlgeschlagen() with a reason.
Dialogeintrag Nicht_Ueberprueft(const char* datei) {
  return {Dialogart::Fehler, QStringLiteral("Fehler"),
          QStringLiteral("Die Datei %1 konnte nicht überprüft werden. Das Update wird nicht eingespielt.")
              .arg(QString::fromLatin1(datei))};
}
Dialogeintrag Fehlgeschlagen(const QString& grund) {
  return {Dialogart::Fehler, QStringLiteral("Fehler"),
          QStringLiteral("Das Programmupdate ist fehlgeschlagen: ") + grund};
}

// The stand-in updater: it only leaves a mark in its working directory.
const QByteArray Updater_Skript = "#!/bin/sh\necho gestartet > gestartet.txt\n";

// The download area: file name → body; written to the test server before each run.
using Downloadbereich = std::map<QByteArray, QByteArray>;

class Programmupdate_Test : public Mit_Testschluesseln {
public:
  // The body runs after the members below are built, so the server's address is known here. The
  // keys come from the base class, which makes them before the first test of the suite.
  Programmupdate_Test() {
    plattform().http = &http;
    p.installation.Hilfeseite = Hilfeseite();
    p.installation.Update_Schluessel = schluessel->oeffentlich();
  }

  // Each test serves its download area from a folder of its own.
  static QString Testname() {
    return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  QString Hilfeseite() const { return server.basis + QLatin1Char('/') + Testname() + QLatin1Char('/'); }
  void Bereich_Schreiben() const {
    QDir ordner(server.web_ordner + QLatin1Char('/') + Testname() + QStringLiteral("/download"));
    // The table tests call this once per case with the same folder. Without the removal, a file
    // that a case erased from bereich, such as a signature, would still be served from the case
    // before.
    ordner.removeRecursively();
    ASSERT_TRUE(ordner.mkpath(QStringLiteral(".")));
    for (const auto& [name, inhalt] : bereich) {
      // Left out because a file of this name would keep the folder of the same name from being
      // created below.
      if (version_gesperrt && name == "Zendrabel_Version.txt") continue;
      QFile datei(ordner.filePath(QString::fromUtf8(name)));
      ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
      datei.write(inhalt);
    }
    // A folder in place of the version file: the server answers with an error status.
    if (version_gesperrt) {
      ASSERT_TRUE(ordner.mkpath(QStringLiteral("Zendrabel_Version.txt")));
    }
  }

  // A download area with a new version, both archives and their signatures.
  void Bereich_Fuellen(const QByteArray& version = "3.8.0\n") {
    // The default differs from the running version 3.7.21 that Ausfuehren() passes in, so the
    // update is offered.
    bereich["Zendrabel_Version.txt"] = version;
    // The entries cover a file in a subfolder without an entry of its own, an explicit folder and
    // a file at the top level.
    Archiv_Setzen("Zendrabel3.zip", Zip_Erstellen({{QStringLiteral("bin/zendrabel"), "neues Programm"},
                                                   {QStringLiteral("daten/"), {}},
                                                   {QStringLiteral("liesmich.txt"), "3.8.0"}}));
    Archiv_Setzen("UpdateZendrabel.zip", Zip_Erstellen({{QStringLiteral("UpdateZendrabel.exe"), Updater_Skript}}));
  }
  void Archiv_Setzen(const QByteArray& name, const QByteArray& inhalt) {
    // Stores the archive together with a matching signature. Cases about bad contents call this,
    // so that the signature check passes and the unpacking is reached. Cases about bad signatures
    // change bereich directly and leave the other half as it was.
    bereich[name] = inhalt;
    bereich[name + ".minisig"] = schluessel->signieren(inhalt);
  }

  // Runs the update to its end; returns the dialogs it showed.
  std::vector<Dialogeintrag> Ausfuehren() {
    Bereich_Schreiben();
    auto* update = new Programmupdate(QStringLiteral("3.7.21"), nullptr);
    QSignalSpy beendet(update, &Programmupdate::beendet);
    // The event loop keeps running while the update waits for the server,
    // with the busy cursor shown all the while.
    QTimer beobachter;
    // With an interval of 0 the timer fires whenever the event loop has no other work. The flag
    // stays set once the busy cursor has been seen, since the cursor is gone again by the end of
    // the run.
    QObject::connect(&beobachter, &QTimer::timeout, [this] {
      const bool wartet = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      warten_gesehen = warten_gesehen || wartet;
    });
    beobachter.start(0);
    update->starten();
    // wait() succeeds only for a signal that arrives while it is running, so beendet has to be
    // emitted after starten() has returned.
    EXPECT_TRUE(beendet.wait(60000));
    // Null means the stack of override cursors is empty, so each cursor set by the update has been
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Ereignisse();
    return p.dialoge.entnehmen();
  }
  static void Ereignisse() {
    // Deferred deletes are sent explicitly because processEvents() called outside a running event
    // loop does not deliver them reliably. Several rounds are made since handling one event can
    // post another.
    for (int i = 0; i < 10; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  int Abrufe() const { return server.Abrufe(QLatin1Char('/') + Testname() + QLatin1Char('/')); }
  // The updater was not started: no mark appears while it would have run.
  static void Nicht_Gestartet() {
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(QStringLiteral("gestartet.txt")));
  }

  // The order of these members matters: http is built from server.ca_datei, so server has to be
  // declared before it.
  Nginx_Testserver server = Nginx_Testserver::Lesen();
  Test_Plattform p;
  Test_Ordner ordner;
  Http_Client http{server.ca_datei};
  Downloadbereich bereich;
  bool version_gesperrt = false;
  bool warten_gesehen = false;
};

TEST_F(Programmupdate_Test, Gleiche_Version_Mit_Zeilenumbruch_Laedt_Nichts) {
  Bereich_Fuellen("3.7.21\n");
  EXPECT_EQ(Ausfuehren(), std::vector<Dialogeintrag>({Aktuell}));
  // The one request is for the version file; neither archives nor signatures were fetched.
  EXPECT_EQ(Abrufe(), 1);
  EXPECT_FALSE(QFile::exists(QStringLiteral("Update")));
  EXPECT_FALSE(p.ende.angefordert());
}

TEST_F(Programmupdate_Test, Nein_Schreibt_Nichts) {
  Bereich_Fuellen("3.7.20");  // an older version is offered as well
  p.dialoge.antworte_ja(false);
  EXPECT_EQ(Ausfuehren(), std::vector<Dialogeintrag>({Frage}));
  // Still one request: the archives are not fetched before the user has agreed.
  EXPECT_EQ(Abrufe(), 1);
  EXPECT_EQ(Dateien_Unter(QStringLiteral(".")), QStringList());
}

TEST_F(Programmupdate_Test, Geprueftes_Update_Wird_Entpackt_Und_Der_Updater_Gestartet) {
  Bereich_Fuellen();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("Update")));
  // Two files from before: aelter.txt is in neither archive and has to survive, while liesmich.txt
  // is also in the new archive and has to change from "alt" to "3.8.0".
  Datei_Schreiben(QStringLiteral("Update/aelter.txt"), "bleibt");
  Datei_Schreiben(QStringLiteral("Update/liesmich.txt"), "alt");
  p.dialoge.antworte_ja(true);
  EXPECT_EQ(Ausfuehren(), std::vector<Dialogeintrag>({Frage, Installiert}));
  EXPECT_TRUE(warten_gesehen);
  // The archives stay beside their contents, but no .minisig file is written. The order is by
  // character code, so capital letters come before small ones and Zendrabel3.zip stands before
  // aelter.txt.
  EXPECT_EQ(Dateien_Unter(QStringLiteral("Update")),
            QStringList({QStringLiteral("UpdateZendrabel.exe"), QStringLiteral("UpdateZendrabel.zip"),
                         QStringLiteral("Zendrabel3.zip"), QStringLiteral("aelter.txt"), QStringLiteral("bin"),
                         QStringLiteral("bin/zendrabel"), QStringLiteral("daten"), QStringLiteral("liesmich.txt")}));
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/bin/zendrabel")), "neues Programm");
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/liesmich.txt")), "3.8.0");
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/Zendrabel3.zip")), bereich["Zendrabel3.zip"]);
  // Started in the working directory, so its mark lands there.
  EXPECT_TRUE(QTest::qWaitFor([] { return QFile::exists(QStringLiteral("gestartet.txt")); }, 20000));
  EXPECT_EQ(p.ende.art, Test_Programmende::Art::geordnet);
}

// One way to make an update fail after the user has agreed. vorbereiten changes a complete, valid
// download area; meldung gives the error dialog that has to follow the question.
struct Ablehnungsfall {
  const char* name;
  std::function<void(Programmupdate_Test&)> vorbereiten;
  std::function<Dialogeintrag()> meldung;
  // An empty list means that not even the folder was created, as in the case without a key.
  QStringList bleibt;  // what stands in "Update" afterwards
};

// Left when the first archive's signature is refused: the folder exists, but the archive was not
// written to it.
const QStringList Nur_Ordner = {QStringLiteral("Update")};
// The first archive passed: what came out of it stays.
const QStringList Erstes_Archiv = {QStringLiteral("Update"),       QStringLiteral("Update/Zendrabel3.zip"),
                                   QStringLiteral("Update/bin"),   QStringLiteral("Update/bin/zendrabel"),
                                   QStringLiteral("Update/daten"), QStringLiteral("Update/liesmich.txt")};

std::vector<Ablehnungsfall> Ablehnungsfaelle() {
  using T = Programmupdate_Test;
  // The lists of remaining files show the order of the steps. An archive is checked before it is
  // saved, and the first one is unpacked before the second is checked. If the signature holds but
  // the contents are refused, the archive file itself stays. In the first case byte 40 lies in the
  // first entry's name: the name starts at byte 30 of the ZIP header, so the 'b' at position 10 of
  // "bin/zendrabel" becomes 'X'.
  return {
      {"Programmarchiv verändert", [](T& t) { t.bereich["Zendrabel3.zip"][40] = 'X'; },
       [] { return Nicht_Ueberprueft("Zendrabel3.zip"); }, Nur_Ordner},
      {"Updaterarchiv verändert", [](T& t) { t.bereich["UpdateZendrabel.zip"].append("X"); },
       [] { return Nicht_Ueberprueft("UpdateZendrabel.zip"); }, Erstes_Archiv},
      {"falscher Schlüssel eingestellt", [](T& t) { t.p.installation.Update_Schluessel = T::fremd->oeffentlich(); },
       [] { return Nicht_Ueberprueft("Zendrabel3.zip"); }, Nur_Ordner},
      {"mit fremdem Schlüssel signiert",
       [](T& t) { t.bereich["Zendrabel3.zip.minisig"] = T::fremd->signieren(t.bereich["Zendrabel3.zip"]); },
       [] { return Nicht_Ueberprueft("Zendrabel3.zip"); }, Nur_Ordner},
      {"vertrauenswürdiger Kommentar gefälscht",
       [](T& t) {
         QByteArray& s = t.bereich["UpdateZendrabel.zip.minisig"];
         QList<QByteArray> zeilen = s.split('\n');
         zeilen[2] = "trusted comment: gefälscht";
         s = zeilen.join('\n');
       },
       [] { return Nicht_Ueberprueft("UpdateZendrabel.zip"); }, Erstes_Archiv},
      // Nothing is downloaded that could not be checked.
      {"kein Schlüssel eingerichtet",
       [](T& t) { t.p.installation.Update_Schluessel.clear(); },
       [] {
         return Fehlgeschlagen(
             QStringLiteral("In den Installationseinstellungen ist kein Schlüssel für Programmupdates eingerichtet."));
       },
       {}},
      {"Signaturdatei fehlt", [](T& t) { t.bereich.erase("Zendrabel3.zip.minisig"); },
       [] { return Nicht_Ueberprueft("Zendrabel3.zip"); }, Nur_Ordner},
      {"zip slip, signiert",
       [](T& t) {
         // The harmless entry comes first and is still missing from the expected files, so one bad
         // name refuses the whole archive. A file written to ../draussen.txt would land beside
         // Update, where the listing of the working directory would show it.
         t.Archiv_Setzen("Zendrabel3.zip",
                         Zip_Erstellen({{QStringLiteral("gut.txt"), "x"}, {QStringLiteral("../draussen.txt"), "x"}}));
       },
       [] { return Fehlgeschlagen(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag ../draussen.txt.")); },
       {QStringLiteral("Update"), QStringLiteral("Update/Zendrabel3.zip")}},
      {"symbolischer Verweis, signiert",
       [](T& t) {
         // The link carries the updater's own name, so following it would start /bin/sh instead of
         // a file from the archive.
         t.Archiv_Setzen("UpdateZendrabel.zip",
                         Zip_Erstellen({{QStringLiteral("UpdateZendrabel.exe"), "/bin/sh", true}}));
       },
       [] {
         return Fehlgeschlagen(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag UpdateZendrabel.exe."));
       },
       Erstes_Archiv + QStringList{QStringLiteral("Update/UpdateZendrabel.zip")}},
      // 16 MiB of zeros pack to 16 KiB; refused by the ratio long before
      // the total, with nothing of the archive left.
      {"Bombe aus Nullen, signiert",
       [](T& t) {
         // A normal entry precedes the zeros; bin is absent from the expected files, so nothing of
         // it may remain either.
         t.Archiv_Setzen("Zendrabel3.zip",
                         Zip_Erstellen({{QStringLiteral("bin/zendrabel"), "neues Programm"},
                                        {QStringLiteral("daten/nullen"), QByteArray(16 << 20, '\0')}}));
       },
       [] { return Fehlgeschlagen(QStringLiteral("Der Eintrag daten/nullen ist ungewöhnlich stark gepackt.")); },
       {QStringLiteral("Update"), QStringLiteral("Update/Zendrabel3.zip")}},
      {"Archiv unlesbar, signiert",
       [](T& t) { t.Archiv_Setzen("Zendrabel3.zip", "kein ZIP"); },
       [] { return Fehlgeschlagen(QStringLiteral("Das Archiv ist nicht lesbar.")); },
       {QStringLiteral("Update"), QStringLiteral("Update/Zendrabel3.zip")}},
      {"Updater fehlt im Archiv",
       [](T& t) {
         t.Archiv_Setzen("UpdateZendrabel.zip", Zip_Erstellen({{QStringLiteral("anderes"), "x"}}));
       },
       [] { return Fehlgeschlagen(QStringLiteral("Das Archiv enthält kein UpdateZendrabel.exe.")); },
       Erstes_Archiv + QStringList{QStringLiteral("Update/UpdateZendrabel.zip"), QStringLiteral("Update/anderes")}},
  };
}

TEST_F(Programmupdate_Test, Ungepruefte_Oder_Unsichere_Archive_Werden_Abgelehnt) {
  for (const Ablehnungsfall& fall : Ablehnungsfaelle()) {
    SCOPED_TRACE(fall.name);
    bereich.clear();
    // Set again for each case, because some cases replace or clear the key. Bereich_Fuellen() has
    // to run before vorbereiten, which changes what it finds there.
    p.installation.Update_Schluessel = schluessel->oeffentlich();
    Bereich_Fuellen();
    fall.vorbereiten(*this);
    p.dialoge.antworte_ja(true);
    EXPECT_EQ(Ausfuehren(), std::vector<Dialogeintrag>({Frage, fall.meldung()}));
    QStringList bleibt = fall.bleibt;
    // Dateien_Unter() returns a sorted list, while the joined lists are not:
    // Update/UpdateZendrabel.zip is appended last but sorts before Update/Zendrabel3.zip.
    bleibt.sort();
    EXPECT_EQ(Dateien_Unter(QStringLiteral(".")), bleibt);
    EXPECT_FALSE(p.ende.angefordert());
    // Removed so that files of this case do not turn up in the listing of the next.
    QDir(QStringLiteral("Update")).removeRecursively();
  }
  // One wait serves the whole table: the mark of a started updater would lie in the working
  // directory, outside the folder removed after each case.
  Nicht_Gestartet();
}

TEST_F(Programmupdate_Test, Netzfehler_Beenden_Das_Update_Mit_Einer_Meldung) {
  struct Netzfall {
    const char* name;
    std::function<void(Programmupdate_Test&)> vorbereiten;
    // Whether the question comes before the error. The version file is fetched first, so a failure
    // there gives one dialog; a missing archive is noticed after the answer and gives two.
    bool gefragt;
  };
  const std::vector<Netzfall> faelle = {
      {"Server nicht erreichbar",
       [](Programmupdate_Test& t) { t.p.installation.Hilfeseite = Geschlossene_Adresse() + QLatin1Char('/'); }, false},
      {"HTTP-Fehler", [](Programmupdate_Test& t) { t.version_gesperrt = true; }, false},
      {"Versionsdatei fehlt", [](Programmupdate_Test& t) { t.bereich.erase("Zendrabel_Version.txt"); }, false},
      {"Archiv fehlt", [](Programmupdate_Test& t) { t.bereich.erase("UpdateZendrabel.zip"); }, true},
  };
  for (const Netzfall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    bereich.clear();
    Bereich_Fuellen();
    // Both settings are restored before vorbereiten runs, since earlier cases changed them.
    version_gesperrt = false;
    p.installation.Hilfeseite = Hilfeseite();
    fall.vorbereiten(*this);
    if (fall.gefragt) p.dialoge.antworte_ja(true);
    const std::vector<Dialogeintrag> dialoge = Ausfuehren();
    ASSERT_EQ(dialoge.size(), fall.gefragt ? 2u : 1u);
    EXPECT_EQ(dialoge.back().art, Dialogart::Fehler);
    EXPECT_EQ(dialoge.back().titel, QStringLiteral("Fehler"));
    // Only the start is fixed, as the reason depends on the kind of network error. The size check
    // below still demands that some reason follows.
    const QString anfang = QStringLiteral("Das Programmupdate ist fehlgeschlagen: ");
    EXPECT_TRUE(dialoge.back().text.startsWith(anfang)) << dialoge.back().text.toStdString();
    EXPECT_GT(dialoge.back().text.size(), anfang.size());
    EXPECT_FALSE(p.ende.angefordert());
    QDir(QStringLiteral("Update")).removeRecursively();
  }
  Nicht_Gestartet();
}

}  // namespace
