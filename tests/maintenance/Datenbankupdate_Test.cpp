/*
 * Runs the complete database update against a test web server and compares the dialogs, the files
 * and the pupil's database with fixed expectations. The fixture gives each test its own folder on
 * the server and its own address in the installation settings. A test publishes a file or prepares
 * a failure, scripts the answer, and then starts the update, because the question already appears
 * during the start. Dialogs collect in the test platform until they are taken out.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "maintenance/Update_Paar.h"
#include "maintenance/bildschirme/Datenbankupdate.h"
#include "maintenance/bildschirme/Wartefenster.h"
#include "platform/Http_Client.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "support/Http_Testserver.h"
#include "support/Nginx_Testserver.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

const QString Titel = QStringLiteral("Datenbank updaten");
const Dialogeintrag Frage{Dialogart::Frage, QStringLiteral("Aufgaben aus Datenbank mit neueren Aufgaben updaten?"),
                          QStringLiteral("Datenbank updaten? Informationen zum Lernverlauf bleiben erhalten. Die alte "
                                         "Datenbank wird als Backup gespeichert."),
                          Vorgabe_Antwort::Nein};
const Dialogeintrag Nicht_Geupdatet{Dialogart::Information, Titel,
                                    QStringLiteral("Die Datenbank wurde NICHT geupdated.")};
const Dialogeintrag Geupdatet{Dialogart::Information, Titel,
                              QStringLiteral("Die Datenbank wurde geupdated. Bitte SCHLIESSE (!) jetzt Zendrabel und "
                                             "starte das Programm neu.")};
Dialogeintrag Fehler(const QString& text) { return {Dialogart::Fehler, QStringLiteral("Fehler"), text}; }

// Makes one path segment for the server folder and the URL. A parameterised test has a slash in
// its name, so ".../fremdes_Zertifikat" would become a folder of its own without the underscore.
// Needs a running test: current_test_info() is null outside of one.
QString Testname() {
  return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
      .replace(QLatin1Char('/'), QLatin1Char('_'));
}

class Datenbankupdate_Test : public ::testing::Test {
public:
  // The body runs after all members exist, so address and file name can be taken from server and
  // paar. The platform borrows http, which lives as long as the fixture.
  Datenbankupdate_Test() : server(Nginx_Testserver::Lesen()), http(server.ca_datei) {
    plattform().http = &http;
    p.installation.Hilfeseite = server.basis + QLatin1Char('/') + Testname() + QLatin1Char('/');
    programmwerte().config.db_filename = paar.alt.datei;
  }

  // The new set goes to the download area; only the download brings it back to Update/.
  void Bereitstellen(const QByteArray& inhalt) {
    // Mirrors the address set in the constructor. Leftovers of an earlier run go first, so that no
    // request gets an old file.
    QDir ordner(server.web_ordner + QLatin1Char('/') + Testname() + QStringLiteral("/download/aufgaben"));
    ordner.removeRecursively();
    ASSERT_TRUE(ordner.mkpath(QStringLiteral(".")));
    Datei_Schreiben(ordner.filePath(QStringLiteral("aufgaben.db")), inhalt);
  }
  void Neue_Datenbank_Bereitstellen() {
    Bereitstellen(Datei_Lesen(paar.neu.datei));
    ASSERT_TRUE(QFile::remove(paar.neu.datei));
  }

  // Runs the update to its end; returns the dialogs it showed.
  std::vector<Dialogeintrag> Ausfuehren(const std::function<void(Datenbankupdate&)>& einstellen = {}) {
    auto* update = new Datenbankupdate(paar.alt.datei, QSize(1366, 768), nullptr);
    if (einstellen) einstellen(*update);
    QSignalSpy beendet(update, &Datenbankupdate::beendet);
    // The last box stands in front of the waiting window and its report.
    p.dialoge.bei_naechstem_dialog([this, update] { Fenster_Merken(update); });
    update->starten();
    // The signal may already have come while starten() was running, which is why the spy is
    // attached before it. wait() would then look for a second one and fail after the full 60
    // seconds.
    if (beendet.isEmpty()) {
      EXPECT_TRUE(beendet.wait(60000));
    }
    p.dialoge.bei_naechstem_dialog({});
    return p.dialoge.entnehmen();
  }
  // The hook serves a single dialog and so sets itself again at the end. If a dialog finds no
  // window, the values noted at an earlier one stay.
  void Fenster_Merken(Datenbankupdate* update) {
    // Asked again at each dialog: the last one wins.
    if (Wartefenster* f = update->Fenster()) {
      meldung = f->Meldung();
      geometrie = f->geometry();
      modal = f->windowModality() == Qt::ApplicationModal && f->isVisible();
    }
    p.dialoge.bei_naechstem_dialog([this, update] { Fenster_Merken(update); });
  }

  // Members are built in this order and destroyed in reverse: the folder comes before the
  // databases, and http follows server because it needs server.ca_datei.
  Test_Ordner ordner;
  Test_Plattform p;
  Update_Paar paar;
  Nginx_Testserver server;
  Http_Client http;
  QString meldung;
  QRect geometrie;
  bool modal = false;
};

TEST_F(Datenbankupdate_Test, NeinSchreibtNichts) {
  Neue_Datenbank_Bereitstellen();
  // Update_Paar made this folder. It has to go first, or the check below could not show that a
  // refused update creates none.
  ASSERT_TRUE(QDir(QStringLiteral("Update")).removeRecursively());
  p.dialoge.antworte_ja(false);
  EXPECT_EQ(Ausfuehren(), std::vector<Dialogeintrag>({Frage, Nicht_Geupdatet}));
  EXPECT_FALSE(QFile::exists(QStringLiteral("Update")));
  EXPECT_FALSE(p.ende.angefordert());
  EXPECT_EQ(server.Abrufe(Testname()), 0);
}

TEST_F(Datenbankupdate_Test, ErsetztDenSatzUndBehaeltDenLernstandNachDemNeustart) {
  Neue_Datenbank_Bereitstellen();
  p.dialoge.antworte_ja(true);
  EXPECT_EQ(Ausfuehren(), std::vector<Dialogeintrag>({Frage, Geupdatet}));
  EXPECT_EQ(p.ende.art, Test_Programmende::Art::geordnet);
  EXPECT_EQ(server.Abrufe(Testname() + QStringLiteral("/download/aufgaben/aufgaben.db")), 1);
  // The waiting window, centred and in front, showed the report at the end.
  EXPECT_TRUE(modal);
  // (1366 - 800) / 2 = 283 and (768 - 600) / 2 = 84, from the screen size given in Ausfuehren.
  EXPECT_EQ(geometrie, QRect(283, 84, 800, 600));
  EXPECT_TRUE(meldung.startsWith(QStringLiteral("Start Analyse\n\"Neue\" Datenbank: 3 Aufgabenblätter\n")));
  EXPECT_TRUE(meldung.endsWith(QStringLiteral("\nUpdate der Übungen erfolgreich beendet.\n")));
  EXPECT_EQ(QDir(QStringLiteral("Update")).entryList(QDir::Files, QDir::Name),
            QStringList({QStringLiteral("2024-12-11 101530-aufgaben.db"), QStringLiteral("aufgaben.db"),
                         QStringLiteral("temp.db")}));

  // The next start: the new sheets, the pupil's boxes and logs, no inconsistency.
  const std::unique_ptr<Datenbank> db = paar.alt.Oeffnen();
  ASSERT_TRUE(db->geoeffnet());
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>());
  EXPECT_EQ(db->Katalog_Der_Oeffnung->ABL_D_Alle.size(), 3);
  // The old database kept these boxes under a1 and a2. After the merge they must be found under
  // the keys of the same tasks in the new set.
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), paar.n1), QStringLiteral("2 2024-12-01 10:00:00"));
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), paar.n2), QStringLiteral("5 2024-12-02 10:00:00"));
  // The three old rows with their keys translated, a1 to n1 and a2 to n2. The row that the new set
  // brought along for n3 is gone.
  EXPECT_EQ(Wert(db->con(), "SELECT group_concat(Rowid_A || ' ' || Inhalt, ', ') FROM LogAufgaben"),
            QStringLiteral("%1 True, %2 False, %2 False").arg(paar.n1).arg(paar.n2));
  // Just the two runs of sheet 1: neither the old run of sheet 2, whose task was never answered,
  // nor the new set's own run is expected.
  EXPECT_EQ(Wert(db->con(), "SELECT group_concat(Inhalt, ', ') FROM Log"), QStringLiteral("2-1-1-01:00, 2-1-1-00:50"));
}

struct Fehlschlag {
  const char* name;
  std::function<void(Datenbankupdate_Test&)> vorbereiten;
  QString grund;
};
void PrintTo(const Fehlschlag& fall, std::ostream* os) { *os << fall.name; }

class Fehlgeschlagenes_Update : public Datenbankupdate_Test, public ::testing::WithParamInterface<Fehlschlag> {};

TEST_P(Fehlgeschlagenes_Update, ZeigtDenGrundUndLaesstNUnveraendert) {
  GetParam().vorbereiten(*this);
  const QByteArray N_vorher = Datei_Lesen(paar.alt.datei);
  p.dialoge.antworte_ja(true);
  EXPECT_EQ(Ausfuehren(), std::vector<Dialogeintrag>({Frage, Fehler(GetParam().grund), Nicht_Geupdatet}));
  EXPECT_EQ(meldung, QString());
  EXPECT_EQ(Datei_Lesen(paar.alt.datei), N_vorher);
  // Unlike a "Nein", a failed update still ends the program.
  EXPECT_EQ(p.ende.art, Test_Programmende::Art::geordnet);
}

// The first case publishes nothing although the new set still lies in Update/, so a file already
// there must not stand in for the download. The case names become part of the test names, where
// Googletest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Fehlgeschlagenes_Update,
    ::testing::Values(
        Fehlschlag{"nicht_im_Downloadbereich", [](Datenbankupdate_Test&) {},
                   QStringLiteral("Die neue Datenbank konnte nicht heruntergeladen werden: HTTP-Fehler 404 (nicht "
                                  "gefunden).")},
        Fehlschlag{
            "Server_nicht_erreichbar",
            [](Datenbankupdate_Test& t) { t.p.installation.Hilfeseite = Geschlossene_Adresse() + QLatin1Char('/'); },
            QStringLiteral("Die neue Datenbank konnte nicht heruntergeladen werden: Keine Verbindung zum Server.")},
        Fehlschlag{"fremdes_Zertifikat",
                   [](Datenbankupdate_Test& t) {
                     // A valid database is published first, so that the certificate is the sole
                     // reason for the failure.
                     t.Neue_Datenbank_Bereitstellen();
                     t.p.installation.Hilfeseite =
                         t.server.fremd_basis + QLatin1Char('/') + Testname() + QLatin1Char('/');
                   },
                   QStringLiteral("Die neue Datenbank konnte nicht heruntergeladen werden: Das Zertifikat des Servers "
                                  "ist nicht vertrauenswürdig.")},
        Fehlschlag{"Fehlerseite_statt_Datenbank",
                   [](Datenbankupdate_Test& t) { t.Bereitstellen("<html><body>Wartungsarbeiten</body></html>"); },
                   QStringLiteral("Die heruntergeladene Datei ist keine Aufgabendatenbank.")}),
    [](const auto& info) { return std::string(info.param.name); });

// A server that takes the request and never answers: the counter goes on
// in the event loop until the time limit ends the wait.
TEST_F(Datenbankupdate_Test, ZaehltDieSekundenBisZumZeitlimit) {
  Http_Testserver stumm([](const Http_Testanfrage&) { return Http_Testantwort{{}, false}; });
  p.installation.Hilfeseite = stumm.adresse() + QLatin1Char('/');
  const QByteArray N_vorher = Datei_Lesen(paar.alt.datei);
  p.dialoge.antworte_ja(true);
  auto* update = new Datenbankupdate(paar.alt.datei, QSize(1920, 1080), nullptr);
  // Leaves the counter time to reach 2 and gives the message a fraction to show: 3500 ms is
  // reported as 3,5. Must be set before the start.
  update->Zeitlimit_ms = 3500;
  QSignalSpy beendet(update, &Datenbankupdate::beendet);
  update->starten();
  ASSERT_NE(update->Fenster(), nullptr);
  EXPECT_EQ(update->Fenster()->geometry(), QRect(560, 240, 800, 600));
  EXPECT_EQ(update->Fenster()->Meldung(),
            QStringLiteral("Update läuft, bitte warten. Dies kann mehrere Minuten dauern."));
  // qWaitFor keeps the event loop running meanwhile. The bare "2" shows that the count replaces
  // the first text.
  EXPECT_TRUE(QTest::qWaitFor([&] { return update->Fenster()->Meldung() == QStringLiteral("2"); }, 5000))
      << update->Fenster()->Meldung().toStdString();
  ASSERT_TRUE(beendet.wait(10000));
  EXPECT_EQ(p.dialoge.entnehmen(),
            std::vector<Dialogeintrag>({Frage,
                                        Fehler(QStringLiteral("Die neue Datenbank konnte nicht heruntergeladen werden: "
                                                              "Zeitüberschreitung nach 3,5 Sekunden.")),
                                        Nicht_Geupdatet}));
  EXPECT_EQ(Datei_Lesen(paar.alt.datei), N_vorher);
}

// The position is half of what an 800 x 600 window leaves free. With an odd rest the half pixel is
// dropped: 1367 - 800 = 567 gives 283, and 769 - 600 = 169 gives 84.
TEST(Wartefenster, MitteDesBildschirms) {
  EXPECT_EQ(Wartefenster::Position(QSize(1920, 1080)), QPoint(560, 240));
  EXPECT_EQ(Wartefenster::Position(QSize(1366, 768)), QPoint(283, 84));
  EXPECT_EQ(Wartefenster::Position(QSize(1367, 769)), QPoint(283, 84));  // cut to whole pixels
}

}  // namespace
