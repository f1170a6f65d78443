/*
 * Runs the upload screen in a real window from starten() to the click on Fertig. The screen checks
 * the connection, exports the diary from the test database and uploads the archive, adding status
 * lines as it goes; abgeschlossen ends this run and fertig follows the click. A timer watches the
 * waiting state meanwhile, since cursor and button are back to normal by the time the results are
 * checked. The archive name comes out of the run through programmwerte().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "diary/bildschirme/Tagebuch_uploaden.h"
#include "diary/kern/Tagebuch_Namen.h"
#include "platform/Http_Client.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "support/Http_Testserver.h"
#include "support/Nginx_Testserver.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

struct Anzeigefall {
  const char* name;
  QString kennung;  // empty: the upload is not set up
  bool server;      // false: nobody listens at the share address
  // Expected lines in the order of the steps: connection, export, token source, upload.
  QStringList zeilen;
  // Messages the run must have shown, compared as a whole; an empty list means that none may
  // appear.
  std::vector<Dialogeintrag> dialoge;
};
void PrintTo(const Anzeigefall& f, std::ostream* os) { *os << f.name; }

class Tagebuch_uploaden_Test : public ::testing::TestWithParam<Anzeigefall> {};

// The status text line by line, while the window waits with a busy cursor.
TEST_P(Tagebuch_uploaden_Test, ZeigtDieStatuszeilenUndGibtFertigFrei) {
  const Anzeigefall& f = GetParam();
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  Test_Ordner ordner;
  Test_Plattform p;
  Http_Client http{server.ca_datei};
  plattform().http = &http;
  // Without a server both the connection check and the upload must fail, as they share this
  // address.
  p.installation.Upload_Server = f.server ? server.basis : Geschlossene_Adresse();
  p.installation.Upload_Standardtoken = server.token;
  Testdatenbank t(QStringLiteral("uploaden.db"));
  t.Laufeintrag(t.Blatt(1), QStringLiteral("2024-12-11 09:00:00"), QStringLiteral("1-1-0-00:30"));
  // Left unset in the case without an upload setup, which is what makes the export refuse.
  if (!f.kennung.isEmpty()) t.Einstellung(QStringLiteral("Uploadkennung"), f.kennung);
  // Archives of an earlier run would be answered with 204.
  for (const QString& alt : QDir(server.freigabe_ordner).entryList({QStringLiteral("*_uploaden_*")}, QDir::Files))
    if (!f.kennung.isEmpty() && alt.contains(f.kennung)) QFile::remove(server.freigabe_ordner + QLatin1Char('/') + alt);
  Datenbankgriff db(t.Oeffnen());

  QWidget fenster;
  // The window owns the screen and deletes it. Being declared after db, the window goes first, so
  // the screen never outlives its database.
  auto* schirm = new Tagebuch_uploaden(db, &fenster);
  fenster.show();
  // The spies are connected before starten(), so no signal of the run can be missed.
  QSignalSpy abgeschlossen(schirm, &Tagebuch_uploaden::abgeschlossen);
  QSignalSpy fertig(schirm, &Tagebuch_uploaden::fertig);
  auto* knopf = schirm->findChild<QPushButton*>(QStringLiteral("Fertig"));
  bool warten_gesehen = false;
  // A timer with interval 0 fires whenever the event loop has nothing else to do, which samples
  // the state throughout the run.
  QTimer beobachter;
  QObject::connect(&beobachter, &QTimer::timeout, [&] {
    // Once seen, the value stays true. Wait cursor and disabled button must be observed at the
    // same moment, not one after the other.
    warten_gesehen =
        warten_gesehen || (QApplication::overrideCursor() &&
                           QApplication::overrideCursor()->shape() == Qt::WaitCursor && !knopf->isEnabled());
  });
  beobachter.start(0);
  schirm->starten();
  // wait() counts only signals emitted after it was called, so starten() has to return before the
  // run ends.
  ASSERT_TRUE(abgeschlossen.wait(30000));
  beobachter.stop();

  EXPECT_EQ(schirm->Text().split(QLatin1Char('\n')), f.zeilen);
  EXPECT_EQ(schirm->findChild<QLabel*>(QStringLiteral("Status"))->text(), schirm->Text());
  EXPECT_EQ(p.dialoge.entnehmen(), f.dialoge);
  EXPECT_TRUE(warten_gesehen);
  // Override cursors form a stack; null shows that each one set was also restored.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(knopf->isEnabled());
  // A widget can have the focus only in the active window, and a test window may not become active
  // on each desktop.
  EXPECT_TRUE(knopf->hasFocus() || !fenster.isActiveWindow());
  // Set during the run, not by the test: the export chooses the name.
  const QString archiv = programmwerte().glob_Uploadfilename;
  if (!f.kennung.isEmpty()) {
    // Uploaded or not, the archive stays in the diary folder.
    EXPECT_EQ(QDir(Tagebuchordner).entryList(QDir::Files), QStringList{archiv});
    // Without a server nothing may lie on the share, so the expected content is empty.
    EXPECT_EQ(Datei_Lesen(server.freigabe_ordner + QLatin1Char('/') + archiv),
              f.server ? Datei_Lesen(Tagebuchordner + QLatin1Char('/') + archiv) : QByteArray());
  }
  knopf->click();
  // Here too the signal has to come after click() has returned.
  EXPECT_TRUE(fertig.wait(1000));
}

// A failed step does not stop the later ones: without a connection the export still succeeds, and
// without a setup the upload is still tried. In that last case no archive name exists, so the
// message ends at "werden".
INSTANTIATE_TEST_SUITE_P(
    Faelle, Tagebuch_uploaden_Test,
    ::testing::Values(Anzeigefall{"Erfolgreich",
                                  "Uploaden.Erfolg_000001",
                                  true,
                                  {"Internetverbindung OK", "Kein Fehler bei Export", "ULD File versucht",
                                   "Tagebuch-Upload erfolgreich"},
                                  {}},
                      Anzeigefall{"OhneVerbindung",
                                  "Uploaden.Ohne_000002",
                                  false,
                                  {"FEHLER: Keine Internetverbindung", "Kein Fehler bei Export", "ULD File versucht",
                                   "Tagebuch-Upload: FEHLER. Keine Internetverbindung zur Uploadseite"},
                                  {}},
                      Anzeigefall{
                          "NichtEingerichtet",
                          "",
                          true,
                          {"Internetverbindung OK", "Fehler bei Export: Keine Uploadkonfiguration", "ULD File versucht",
                           "Tagebuch Upload: FEHLER. Tagebuch kann nicht hochgeladen werden"},
                          {{Dialogart::Information, "Keine Uploadkonfiguration eingerichtet",
                            "Bitte zunächst Einstellungen für Export und Epload einrichten."}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
