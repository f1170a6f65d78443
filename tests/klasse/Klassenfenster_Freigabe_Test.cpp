// The share opened from the class view's window: by keyboard through the
// "Quelle" menu, against the nginx test server's read-only WebDAV folder,
// the password from the keyring or from the teacher.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "klasse/Klassenbeispiel.h"
#include "klasse/bildschirme/Klassen_Bildschirm.h"
#include "klasse/bildschirme/Klassenfenster.h"
#include "platform/Http_Client.h"
#include "support/Log_Mitschnitt.h"
#include "support/Nginx_Testserver.h"
#include "support/Test_Ordner.h"
#include "support/Test_Passwortspeicher.h"
#include "support/Test_Plattform.h"

namespace {

const QString Ada = QStringLiteral("Tagebuch_Ada.Zorn_000001_set_2024-12-13_100000.zip");
const QString Ben = QStringLiteral("Tagebuch_Ben.Alt_000002_set_2024-12-10_090000.zip");
const QString Kaputt = QStringLiteral("Tagebuch_kaputt.zip");  // a name that tells no pupil
const QString Titel = QStringLiteral("Freigabe (WebDAV) öffnen");
const QString Abgelehnt =
    QStringLiteral("Anmeldung an der Freigabe abgelehnt: Benutzername oder App-Passwort stimmen nicht.");
const QString Falsch = QStringLiteral("Falsch-Geheim-99");

class Fenster_Freigabe : public ::testing::Test {
protected:
  void SetUp() override {
    server_ = Nginx_Testserver::Lesen();
    ASSERT_FALSE(server_.klassen_ordner.isEmpty());
    name_ = server_.Leere_Klassenfreigabe();
    ASSERT_FALSE(name_.isEmpty());
    const QString freigabe_ordner = server_.klassen_ordner + QLatin1Char('/') + name_;
    for (const QString& archiv : {Ada, Ben, Kaputt})
      Datei_Schreiben(freigabe_ordner + QLatin1Char('/') + archiv, "Archiv");
    ASSERT_TRUE(QDir().mkpath(ordner_.pfad(QStringLiteral("klasse"))));
    http_ = std::make_unique<Http_Client>(server_.ca_datei);
    plattform().http = http_.get();
    p.uhr.setzen(Klassenzeit);
    optionen_.Cachewurzel = cache_.path();
  }

  QString Adresse() const { return server_.basis + QStringLiteral("/klassenfreigabe/") + name_; }
  Freigabe Diese_Freigabe() const { return {QUrl(Adresse()), server_.klassen_benutzer}; }
  QString Angezeigt() const { return Adresse() + QLatin1Char('/'); }

  // Hands out the example class and names the folder it was read from
  // among its problems, so that the table tells which reading it shows.
  std::unique_ptr<Klassenfenster> Fenster() {
    auto f = std::make_unique<Klassenfenster>(
        [gelesen = gelesen_](const QString& ordner, const QDateTime&) {
          *gelesen = QDir(ordner).entryList(QDir::Files, QDir::Name);  // before the result is handed over
          Klassenstand k = Beispielklasse();
          k.Probleme.push_back({ordner, QStringLiteral("gelesen")});
          return k;
        },
        einstellungen_, passwoerter_, optionen_);
    f->resize(1280, 720);
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }

  static bool Gelesen_Abwarten(Klassenfenster& f) {
    QSignalSpy gelesen(&f, &Klassenfenster::gelesen);
    // Only a guard against a hang: a loaded machine may take long.
    return gelesen.wait(180000);
  }

  // The folder the class on show was read from.
  static QString Gelesen_Aus(Klassenfenster& f) {
    QTreeWidget* probleme = f.Klasse()->Probleme();
    for (int i = 0; i < probleme->topLevelItemCount(); ++i)
      if (probleme->topLevelItem(i)->text(1) == QLatin1String("gelesen")) return probleme->topLevelItem(i)->text(0);
    return {};
  }
  static QStringList Problemarchive(Klassenfenster& f) {
    QStringList archive;
    QTreeWidget* probleme = f.Klasse()->Probleme();
    for (int i = 0; i < probleme->topLevelItemCount(); ++i) archive << probleme->topLevelItem(i)->text(0);
    return archive;
  }

  // Alt+Q, then F: "Freigabe (WebDAV) öffnen…" in the "Quelle" menu.
  static void Per_Tastatur_Oeffnen(Klassenfenster& f) {
    QTest::keyClick(&f, Qt::Key_Q, Qt::AltModifier);
    auto* menue = f.findChild<QMenu*>(QStringLiteral("Menue_Quelle"));
    ASSERT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }, 5000));
    QTest::keyClick(menue, Qt::Key_F);
  }

  QString Passwortfrage() const {
    return QStringLiteral("App-Passwort von „%1“ für %2:").arg(server_.klassen_benutzer, Angezeigt());
  }
  std::vector<Dialogeintrag> Adresse_Und_Benutzer() const {
    return {{Dialogart::Texteingabe, Titel, QStringLiteral("Adresse des Ordners auf der Freigabe:")},
            {Dialogart::Texteingabe, Titel, QStringLiteral("Benutzername an der Freigabe:")}};
  }

  Test_Plattform p;
  Nginx_Testserver server_;
  QString name_;
  Test_Ordner ordner_;
  QSettings einstellungen_{ordner_.pfad(QStringLiteral("einstellungen.ini")), QSettings::IniFormat};
  Test_Passwortspeicher passwoerter_;
  QTemporaryDir cache_;
  Freigabeoptionen optionen_;
  std::shared_ptr<QStringList> gelesen_ = std::make_shared<QStringList>();
  std::unique_ptr<Http_Client> http_;
};

TEST_F(Fenster_Freigabe, PerTastaturGeoeffnetZeigtSieDieKlasseUndDerNaechsteStartFragtNicht) {
  auto f = Fenster();
  // Credentials typed into the address go nowhere, least of all into the settings.
  const QString mit_anmeldung =
      QString(Adresse()).replace(QStringLiteral("https://"), QStringLiteral("https://jemand:Adress-Geheimnis@"));
  p.dialoge.antworte_text(mit_anmeldung);
  p.dialoge.antworte_text(server_.klassen_benutzer);
  p.dialoge.antworte_passwort(server_.klassen_passwort);
  Per_Tastatur_Oeffnen(*f);
  ASSERT_TRUE(Gelesen_Abwarten(*f));

  std::vector<Dialogeintrag> erwartet = Adresse_Und_Benutzer();
  erwartet.push_back({Dialogart::Passworteingabe, Titel, Passwortfrage()});
  EXPECT_EQ(p.dialoge.entnehmen(), erwartet);
  EXPECT_EQ(f->Klasse()->Ansicht()->rowCount(), 3);
  // The newest archives, read from the cache folder.
  EXPECT_EQ(Gelesen_Aus(*f), Cacheordner(Diese_Freigabe(), cache_.path()));
  EXPECT_EQ(*gelesen_, QStringList({Ada, Ben}));
  // The share's name that was not fetched joins the reader's problems.
  const QStringList probleme = Problemarchive(*f);
  EXPECT_EQ(probleme.size(), 4);
  EXPECT_TRUE(probleme.contains(Kaputt)) << probleme.join(u' ').toStdString();
  EXPECT_EQ(f->statusBar()->currentMessage(), Angezeigt() + QStringLiteral(": 3 Tagebücher, 4 Probleme"));
  EXPECT_FALSE(f->Liest());
  // The password that worked is in the keyring, and only there.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !passwoerter_.eintraege.isEmpty(); }, 5000));
  EXPECT_EQ(passwoerter_.eintraege,
            (QHash<QString, QString>{{Passwortschluessel(Diese_Freigabe()), server_.klassen_passwort}}));
  einstellungen_.sync();
  EXPECT_EQ(einstellungen_.value(QStringLiteral("Quelle/Art")).toString(), QStringLiteral("Freigabe"));
  EXPECT_EQ(einstellungen_.value(QStringLiteral("Quelle/Freigabe")).toString(), Angezeigt());
  EXPECT_EQ(einstellungen_.value(QStringLiteral("Quelle/Benutzer")).toString(), server_.klassen_benutzer);
  const QByteArray datei = Datei_Lesen(einstellungen_.fileName());
  EXPECT_FALSE(datei.contains(server_.klassen_passwort.toUtf8())) << datei.constData();
  EXPECT_FALSE(datei.contains("Adress-Geheimnis")) << datei.constData();
  f.reset();

  // A start without an argument opens the share again, its password from the keyring.
  passwoerter_.aufrufe = 0;
  auto zweites = Fenster();
  zweites->Starten({});
  EXPECT_TRUE(zweites->Liest());
  ASSERT_TRUE(Gelesen_Abwarten(*zweites));
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(Gelesen_Aus(*zweites), Cacheordner(Diese_Freigabe(), cache_.path()));
  EXPECT_EQ(passwoerter_.aufrufe, 1) << "nur gelesen";
}

TEST_F(Fenster_Freigabe, GespeichertesPasswortOhneFrageEinAbgelehntesWirdErsetzt) {
  const QString schluessel = Passwortschluessel(Diese_Freigabe());
  passwoerter_.eintraege.insert(schluessel, server_.klassen_passwort);
  auto f = Fenster();
  p.dialoge.antworte_text(Adresse());
  p.dialoge.antworte_text(server_.klassen_benutzer);
  Per_Tastatur_Oeffnen(*f);
  ASSERT_TRUE(Gelesen_Abwarten(*f));
  EXPECT_EQ(p.dialoge.entnehmen(), Adresse_Und_Benutzer());
  EXPECT_EQ(passwoerter_.aufrufe, 1) << "nur gelesen";
  EXPECT_EQ(*gelesen_, QStringList({Ada, Ben}));

  // The app password was changed on the share: the stored one is refused,
  // the teacher asked, and the new one kept.
  passwoerter_.eintraege.insert(schluessel, QStringLiteral("veraltet"));
  gelesen_->clear();
  p.dialoge.antworte_passwort(server_.klassen_passwort);
  f->Freigabe_Lesen(Diese_Freigabe());
  ASSERT_TRUE(Gelesen_Abwarten(*f));
  EXPECT_EQ(p.dialoge.entnehmen(), (std::vector<Dialogeintrag>{{Dialogart::Fehler, Titel, Abgelehnt},
                                                               {Dialogart::Passworteingabe, Titel, Passwortfrage()}}));
  EXPECT_EQ(*gelesen_, QStringList({Ada, Ben}));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return passwoerter_.eintraege.value(schluessel) == server_.klassen_passwort; }, 5000));
}

// Whatever goes wrong, the class read before stays on show with its status
// line, nothing is remembered, and the password is kept nowhere.
TEST_F(Fenster_Freigabe, FehlschlaegeLassenDieKlasseStehen) {
  struct Fall {
    const char* name;
    QString adresse;
    std::vector<std::optional<QString>> passwoerter;  // as the teacher answers, in order
    std::vector<Dialogeintrag> danach;                // the dialogs after address and user
  };
  const Fall faelle[] = {
      {"FalschesPasswortDannAbbruch",
       Adresse(),
       {Falsch, std::nullopt},
       {{Dialogart::Passworteingabe, Titel, Passwortfrage()},
        {Dialogart::Fehler, Titel, Abgelehnt},
        {Dialogart::Passworteingabe, Titel, Passwortfrage()}}},
      {"FremdesZertifikat",
       server_.fremd_basis + QStringLiteral("/klassenfreigabe/") + name_,
       {server_.klassen_passwort},
       {{Dialogart::Passworteingabe, Titel,
         QStringLiteral("App-Passwort von „%1“ für %2/klassenfreigabe/%3/:")
             .arg(server_.klassen_benutzer, server_.fremd_basis, name_)},
        {Dialogart::Fehler, Titel,
         QStringLiteral("Die Freigabe kann nicht gelesen werden: Das Zertifikat des Servers ist nicht "
                        "vertrauenswürdig.")}}},
      {"OrdnerFehlt",
       Adresse() + QStringLiteral("/fehlt"),
       {server_.klassen_passwort},
       {{Dialogart::Passworteingabe, Titel,
         QStringLiteral("App-Passwort von „%1“ für %2fehlt/:").arg(server_.klassen_benutzer, Angezeigt())},
        {Dialogart::Fehler, Titel,
         QStringLiteral("Die Freigabe wurde nicht gefunden (HTTP-Fehler 404): Stimmt der Pfad?")}}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Log_Mitschnitt protokoll;
    auto f = Fenster();
    const QString klasse = ordner_.pfad(QStringLiteral("klasse"));
    f->Starten({klasse});
    ASSERT_TRUE(Gelesen_Abwarten(*f));
    const QString status = f->statusBar()->currentMessage();

    p.dialoge.antworte_text(fall.adresse);
    p.dialoge.antworte_text(server_.klassen_benutzer);
    for (const auto& passwort : fall.passwoerter) p.dialoge.antworte_passwort(passwort);
    Per_Tastatur_Oeffnen(*f);
    // While the share is asked the window waits, the class still on show.
    EXPECT_TRUE(f->Liest());
    EXPECT_FALSE(f->findChild<QAction*>(QStringLiteral("Aktion_Freigabe_Oeffnen"))->isEnabled());
    EXPECT_TRUE(f->Klasse()->Tabelle()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->Liest(); }, 180000));

    std::vector<Dialogeintrag> erwartet = Adresse_Und_Benutzer();
    erwartet.insert(erwartet.end(), fall.danach.begin(), fall.danach.end());
    EXPECT_EQ(p.dialoge.entnehmen(), erwartet);
    EXPECT_EQ(Gelesen_Aus(*f), klasse);
    EXPECT_EQ(f->Klasse()->Ansicht()->rowCount(), 3);
    EXPECT_EQ(f->statusBar()->currentMessage(), status);
    EXPECT_NE(f->cursor().shape(), Qt::BusyCursor);
    QTest::qWait(50);  // a keyring write would answer from the event loop
    EXPECT_TRUE(passwoerter_.eintraege.isEmpty());
    einstellungen_.sync();
    EXPECT_EQ(einstellungen_.value(QStringLiteral("Quelle/Art")).toString(), QStringLiteral("Ordner"));
    EXPECT_EQ(einstellungen_.value(QStringLiteral("Quelle/Ordner")).toString(), klasse);
    for (const QString& zeile : protokoll.Zeilen()) {
      EXPECT_FALSE(zeile.contains(Falsch)) << zeile.toStdString();
      EXPECT_FALSE(zeile.contains(server_.klassen_passwort)) << zeile.toStdString();
    }
  }
}

}  // namespace
