#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "klasse/kern/Freigabe.h"
#include "platform/Http_Client.h"
#include "support/Http_Testserver.h"
#include "support/Log_Mitschnitt.h"
#include "support/Nginx_Testserver.h"

namespace {

struct Zugriff {
  QByteArray methode;
  QString datei;  // the last part of the path, decoded
  int status = 0;
};

// Every file below ordner (relative path → bytes); folders end in "/".
QMap<QString, QByteArray> Inhalt(const QString& ordner) {
  QMap<QString, QByteArray> inhalt;
  QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    const QString name = QDir(ordner).relativeFilePath(info.filePath());
    if (info.isDir()) {
      inhalt.insert(name + QLatin1Char('/'), {});
    } else {
      QFile datei(info.filePath());
      EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << name.toStdString();
      inhalt.insert(name, datei.readAll());
    }
  }
  return inhalt;
}

const QString Ada_Alt = QStringLiteral("Tagebuch_Ada.Zorn_000001_set_2024-12-12_100000.zip");
const QString Ada_Neu = QStringLiteral("Tagebuch_Ada.Zorn_000001_set_2024-12-13_100000.zip");
const QString Ada_Anderes = QStringLiteral("Tagebuch_Ada.Zorn_000001_anderes_2024-12-01_080000.zip");
const QString Ben = QStringLiteral("Tagebuch_Ben.Alt_000002_set_2024-12-10_090000.zip");
const QString Cem = QStringLiteral("Tagebuch_Cem.Ost_000004_set_2024-12-14_120000.zip");
const QString Zu_Gross_1000 = QStringLiteral("Das Archiv ist zu groß (über 1000 Bytes); es wird nicht geladen.");
const QString Joerg = QStringLiteral("Tagebuch_Jörg.Müller_000003_klasse 7b_2024-12-11_140309.zip");

class Klassenfreigabe : public ::testing::Test {
protected:
  void SetUp() override {
    server_ = Nginx_Testserver::Lesen();
    ASSERT_FALSE(server_.klassen_ordner.isEmpty());
    name_ = server_.Leere_Klassenfreigabe();
    ASSERT_FALSE(name_.isEmpty());
    freigabe_ordner_ = server_.klassen_ordner + QLatin1Char('/') + name_;
    http_ = std::make_unique<Http_Client>(server_.ca_datei);
  }

  Freigabe Diese_Freigabe() const {
    return {QUrl(server_.basis + QStringLiteral("/klassenfreigabe/") + name_), server_.klassen_benutzer};
  }

  // An archive on the share; its bytes tell which file it is.
  void Ablegen(const QString& name, const QByteArray& inhalt = {}) {
    const QString pfad = freigabe_ordner_ + QLatin1Char('/') + name;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).path()));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt.isNull() ? name.toUtf8() : inhalt);
  }

  Freigabeergebnis Oeffnen(const Freigabe& freigabe, const QString& passwort, Freigabeoptionen optionen = {}) {
    if (optionen.Cachewurzel.isEmpty()) optionen.Cachewurzel = cache_.path();
    Freigabeergebnis ergebnis;
    int aufrufe = 0;
    auto kontext = std::make_unique<QObject>();
    Freigabe_Oeffnen(
        freigabe, passwort, *http_, kontext.get(),
        [&](const Freigabeergebnis& e) {
          ++aufrufe;
          ergebnis = e;
          kontext.reset();  // a screen may let it go here
        },
        optionen);
    EXPECT_EQ(aufrufe, 0) << "Rückruf vor dem Ende des Aufrufs";
    // Only a guard against a hang: a loaded machine may take long.
    EXPECT_TRUE(QTest::qWaitFor([&] { return aufrufe > 0; }, 180000)) << "kein Rückruf";
    QTest::qWait(50);
    EXPECT_EQ(aufrufe, 1);
    return ergebnis;
  }
  Freigabeergebnis Oeffnen(Freigabeoptionen optionen = {}) {
    return Oeffnen(Diese_Freigabe(), server_.klassen_passwort, optionen);
  }

  // This test's requests to its share folder since the last call (nginx logs each when it ends).
  std::vector<Zugriff> Zugriffe() {
    static const QRegularExpression zeile(QStringLiteral(R"x("(\w+) (\S+) HTTP/[\d.]+" (\d+) )x"));
    std::vector<Zugriff> zugriffe;
    for (const QString& z : server_.Zugriffe(QStringLiteral("/klassenfreigabe/") + name_ + QLatin1Char('/'))) {
      const QRegularExpressionMatch m = zeile.match(z);
      if (!m.hasMatch()) continue;
      const QString pfad = QUrl::fromPercentEncoding(m.captured(2).toUtf8());
      zugriffe.push_back({m.captured(1).toLatin1(), pfad.section(QLatin1Char('/'), -1), m.captured(3).toInt()});
    }
    server_.zugriffe_ab = QFileInfo(server_.zugriffe).size();
    return zugriffe;
  }
  // The archives fetched (answered GETs), in name order.
  static QStringList Abgerufen(const std::vector<Zugriff>& zugriffe) {
    QStringList namen;
    for (const Zugriff& z : zugriffe)
      if (z.methode == "GET" && z.status == 200) namen << z.datei;
    namen.sort();
    return namen;
  }

  static QMap<QString, QByteArray> Archive(QStringList namen) {
    QMap<QString, QByteArray> archive;
    for (const QString& name : namen) archive.insert(name, name.toUtf8());
    return archive;
  }

  // A canned share behind the test server's own certificate.
  QSslConfiguration Server_Tls() const {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QString pki = QFileInfo(server_.ca_datei).absolutePath();
    tls.setLocalCertificate(QSslCertificate::fromPath(pki + QStringLiteral("/test-server.pem")).value(0));
    QFile schluessel(pki + QStringLiteral("/test-server.key"));
    EXPECT_TRUE(schluessel.open(QIODevice::ReadOnly));
    tls.setPrivateKey(QSslKey(&schluessel, QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
  }
  // A listing of /f/ with these files.
  static QByteArray Auflistung(const QByteArrayList& hrefs) {
    QByteArray liste = "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\">";
    for (const QByteArray& href : QByteArrayList{"/f/"} + hrefs)
      liste += "<D:response><D:href>" + href + "</D:href><D:propstat><D:prop><D:resourcetype>" +
               (href.endsWith('/') ? "<D:collection/>" : "") +
               "</D:resourcetype></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>";
    return liste + "</D:multistatus>";
  }

  Nginx_Testserver server_;
  QString name_;
  QString freigabe_ordner_;
  QTemporaryDir cache_;
  std::unique_ptr<Http_Client> http_;
};

TEST_F(Klassenfreigabe, ListetMitAnmeldungUndLaedtJeSchuelerUndSetNurDasNeueste) {
  for (const QString& name :
       {Ada_Alt, Ada_Neu, Ada_Anderes, Joerg, QStringLiteral("Tagebuch_kaputt.zip"), QStringLiteral("notizen.txt"),
        QStringLiteral("unter/Tagebuch_Ben.Alt_000002_set_2024-12-20_100000.zip")})
    Ablegen(name);
  const QMap<QString, QByteArray> vorher = Inhalt(freigabe_ordner_);

  const Freigabeergebnis ergebnis = Oeffnen();

  EXPECT_EQ(ergebnis.Fehler, QString());
  EXPECT_EQ(ergebnis.Ordner, Cacheordner(Diese_Freigabe(), cache_.path()));
  const QFile::Permissions privat = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  for (const QString& ordner : {ergebnis.Ordner, QFileInfo(ergebnis.Ordner).path()})
    EXPECT_EQ(QFileInfo(ordner).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), privat)
        << ordner.toStdString();
  EXPECT_EQ(Inhalt(ergebnis.Ordner), Archive({Ada_Neu, Ada_Anderes, Joerg}));
  EXPECT_EQ(ergebnis.Geladen, 3);
  ASSERT_EQ(ergebnis.Probleme.size(), 1u);
  EXPECT_EQ(ergebnis.Probleme[0].Archiv, QStringLiteral("Tagebuch_kaputt.zip"));
  const std::vector<Zugriff> zugriffe = Zugriffe();
  QStringList erwartet = {Ada_Neu, Ada_Anderes, Joerg};
  erwartet.sort();
  EXPECT_EQ(Abgerufen(zugriffe), erwartet);
  // Nothing written to the share: only listing and reading, and it is as it was.
  for (const Zugriff& z : zugriffe) EXPECT_TRUE(z.methode == "PROPFIND" || z.methode == "GET") << z.methode.data();
  EXPECT_EQ(Inhalt(freigabe_ordner_), vorher);
}

TEST_F(Klassenfreigabe, ZweitesOeffnenHoltNurNeueNamen) {
  Ablegen(Ada_Alt);
  Ablegen(Ben);
  EXPECT_EQ(Oeffnen().Geladen, 2);
  Zugriffe();

  // Ada uploaded again, Cem for the first time.
  Ablegen(Ada_Neu);
  Ablegen(Cem);
  const Freigabeergebnis zweites = Oeffnen();
  EXPECT_EQ(zweites.Geladen, 2);
  EXPECT_EQ(Abgerufen(Zugriffe()), QStringList({Ada_Neu, Cem}));
  // Ada's older archive is no longer read, so it leaves the cache.
  EXPECT_EQ(Inhalt(zweites.Ordner), Archive({Ada_Neu, Ben, Cem}));

  const Freigabeergebnis drittes = Oeffnen();
  EXPECT_EQ(drittes.Fehler, QString());
  EXPECT_EQ(drittes.Geladen, 0);
  const std::vector<Zugriff> zugriffe = Zugriffe();
  EXPECT_EQ(Abgerufen(zugriffe), QStringList());
  EXPECT_TRUE(std::any_of(zugriffe.begin(), zugriffe.end(), [](const Zugriff& z) { return z.methode == "PROPFIND"; }));
  EXPECT_EQ(Inhalt(drittes.Ordner), Archive({Ada_Neu, Ben, Cem}));

  // A name whose size on the share no longer matches the cached copy's is fetched again.
  Ablegen(Ben, "ersetzt");
  EXPECT_EQ(Oeffnen().Geladen, 1);
  EXPECT_EQ(Abgerufen(Zugriffe()), QStringList({Ben}));
  EXPECT_EQ(Inhalt(drittes.Ordner).value(Ben), QByteArray("ersetzt"));
}

TEST_F(Klassenfreigabe, AusZweitausendArchivenDasNeuesteJeSchueler) {
  // 50 pupils with 40 uploads each, on days in no order; the newest is known as they are made.
  QStringList neueste;
  for (int schueler = 1; schueler <= 50; ++schueler) {
    QString neuestes;
    int spaetester = -1;
    for (int upload = 0; upload < 40; ++upload) {
      const int tag = upload * 37 % 40;
      const QString name = QStringLiteral("Tagebuch_Kind.Nummer%1_%2_set_%3_0930%4.zip")
                               .arg(schueler)
                               .arg(schueler, 6, 10, QLatin1Char('0'))
                               .arg(QDate(2024, 11, 1).addDays(tag).toString(Qt::ISODate))
                               .arg(upload % 60, 2, 10, QLatin1Char('0'));
      Ablegen(name);
      if (tag > spaetester) spaetester = tag, neuestes = name;
    }
    neueste << neuestes;
  }
  ASSERT_EQ(QDir(freigabe_ordner_).entryList(QDir::Files).size(), 2000);
  neueste.sort();

  const Freigabeergebnis ergebnis = Oeffnen();

  EXPECT_EQ(ergebnis.Fehler, QString());
  EXPECT_TRUE(ergebnis.Probleme.empty());
  EXPECT_EQ(ergebnis.Geladen, 50);
  EXPECT_EQ(Inhalt(ergebnis.Ordner), Archive(neueste));
  EXPECT_EQ(Abgerufen(Zugriffe()), neueste);
}

TEST_F(Klassenfreigabe, ZuGrossesArchivWirdNichtGeholt) {
  Ablegen(Ada_Neu, QByteArray(5000, 'x'));
  Ablegen(Ben);
  Freigabeoptionen optionen;
  optionen.Groessenlimit = 1000;

  const Freigabeergebnis ergebnis = Oeffnen(optionen);

  ASSERT_EQ(ergebnis.Probleme.size(), 1u);
  EXPECT_EQ(ergebnis.Probleme[0].Archiv, Ada_Neu);
  EXPECT_EQ(ergebnis.Probleme[0].Grund, Zu_Gross_1000);
  EXPECT_EQ(Abgerufen(Zugriffe()), QStringList({Ben}));
  EXPECT_EQ(Inhalt(ergebnis.Ordner), Archive({Ben}));
}

// A listing without sizes: the download itself stops at the limit.
TEST_F(Klassenfreigabe, ZuGrossesArchivOhneGroesseInDerAuflistung) {
  Http_Testserver freigabe(
      [](const Http_Testanfrage& a) {
        if (!a.kopf.contains("authorization"))
          return Http_Antwort(401, {}, "WWW-Authenticate: Basic realm=\"Freigabe\"\r\n");
        if (a.methode == "PROPFIND")
          return Http_Antwort(207, Auflistung({"/f/" + QUrl::toPercentEncoding(Ada_Neu), "/f/" + Ben.toUtf8()}));
        return Http_Antwort(200, a.pfad.contains("Ada") ? QByteArray(5000, 'x') : Ben.toUtf8());
      },
      Server_Tls());
  Freigabeoptionen optionen;
  optionen.Groessenlimit = 1000;
  const Freigabe f{QUrl(freigabe.adresse() + QStringLiteral("/f")), QStringLiteral("lehrkraft")};

  const Freigabeergebnis ergebnis = Oeffnen(f, QStringLiteral("geheim"), optionen);

  ASSERT_EQ(ergebnis.Probleme.size(), 1u);
  EXPECT_EQ(ergebnis.Probleme[0].Archiv, Ada_Neu);
  EXPECT_EQ(ergebnis.Probleme[0].Grund, Zu_Gross_1000);
  EXPECT_EQ(ergebnis.Geladen, 1);
  EXPECT_EQ(Inhalt(ergebnis.Ordner), Archive({Ben}));
}

TEST_F(Klassenfreigabe, GescheitertesAuflistenEndetMitEinemGrund) {
  Ablegen(Ada_Neu);
  struct Fall {
    const char* name;
    Freigabe freigabe;
    QString passwort;
    QString fehler;
  };
  const Freigabe richtig = Diese_Freigabe();
  const QString port = QString::number(QUrl(server_.basis).port());
  const Fall faelle[] = {
      {"FalschesPasswort", richtig, QStringLiteral("falsch"),
       QStringLiteral("Anmeldung an der Freigabe abgelehnt: Benutzername oder App-Passwort stimmen nicht.")},
      {"FremderBenutzer",
       {richtig.Adresse, QStringLiteral("niemand")},
       server_.klassen_passwort,
       QStringLiteral("Anmeldung an der Freigabe abgelehnt: Benutzername oder App-Passwort stimmen nicht.")},
      {"OrdnerFehlt",
       {QUrl(server_.basis + QStringLiteral("/klassenfreigabe/") + name_ + QStringLiteral("/fehlt/")),
        richtig.Benutzer},
       server_.klassen_passwort,
       QStringLiteral("Die Freigabe wurde nicht gefunden (HTTP-Fehler 404): Stimmt der Pfad?")},
      {"KeinWebdav",
       {QUrl(server_.basis + QStringLiteral("/")), richtig.Benutzer},
       server_.klassen_passwort,
       QStringLiteral("Die Freigabe kann nicht gelesen werden: HTTP-Fehler 405.")},
      {"FremdesZertifikat",
       {QUrl(server_.fremd_basis + QStringLiteral("/klassenfreigabe/") + name_), richtig.Benutzer},
       server_.klassen_passwort,
       QStringLiteral("Die Freigabe kann nicht gelesen werden: "
                      "Das Zertifikat des Servers ist nicht vertrauenswürdig.")},
      // The password would travel unencrypted.
      {"OhneTls",
       {QUrl(QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/klassenfreigabe/") + name_),
        richtig.Benutzer},
       server_.klassen_passwort,
       QStringLiteral("Die Adresse der Freigabe muss mit https:// beginnen.")},
      {"KeineAdresse",
       {QUrl(), richtig.Benutzer},
       server_.klassen_passwort,
       QStringLiteral("Die Adresse der Freigabe ist ungültig.")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Freigabeergebnis ergebnis = Oeffnen(f.freigabe, f.passwort);
    EXPECT_EQ(ergebnis.Fehler, f.fehler);
    // Only a refused login is worth asking the password again.
    EXPECT_EQ(ergebnis.Abgelehnt, f.fehler.startsWith(QStringLiteral("Anmeldung an der Freigabe abgelehnt")));
    EXPECT_EQ(ergebnis.Ordner, QString());
    EXPECT_TRUE(ergebnis.Probleme.empty());
  }
  EXPECT_EQ(Abgerufen(Zugriffe()), QStringList());
  EXPECT_TRUE(Inhalt(cache_.path()).isEmpty());
}

TEST_F(Klassenfreigabe, PasswortWederImProtokollNochInEinerDatei) {
  Ablegen(Ada_Neu);
  Log_Mitschnitt protokoll;
  const QString passwort = server_.klassen_passwort;
  const QByteArray basic = (server_.klassen_benutzer + QLatin1Char(':') + passwort).toUtf8().toBase64();

  EXPECT_EQ(Oeffnen().Geladen, 1);
  EXPECT_FALSE(Oeffnen(Diese_Freigabe(), QStringLiteral("Falsch-Geheim-99")).Fehler.isEmpty());

  const QStringList zeilen = protokoll.Zeilen();
  EXPECT_EQ(protokoll.Zeilen(QStringLiteral("Klassenfreigabe - ")).size(), 2) << zeilen.join(u'\n').toStdString();
  for (const QString& zeile : zeilen) {
    EXPECT_FALSE(zeile.contains(passwort)) << zeile.toStdString();
    EXPECT_FALSE(zeile.contains(QStringLiteral("Falsch-Geheim-99"))) << zeile.toStdString();
    EXPECT_FALSE(zeile.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive)) << zeile.toStdString();
    EXPECT_FALSE(zeile.contains(QString::fromLatin1(basic))) << zeile.toStdString();
  }
  const QMap<QString, QByteArray> dateien = Inhalt(cache_.path());
  for (auto it = dateien.begin(); it != dateien.end(); ++it)
    EXPECT_FALSE(it.value().contains(passwort.toUtf8())) << it.key().toStdString();
}

// A screen that closes during the downloads: they stop, nobody is called,
// no half file stays.
TEST_F(Klassenfreigabe, OhneKontextEndenDieAbrufeOhneRueckruf) {
  Http_Testserver freigabe(
      [](const Http_Testanfrage& a) {
        if (!a.kopf.contains("authorization"))
          return Http_Antwort(401, {}, "WWW-Authenticate: Basic realm=\"Freigabe\"\r\n");
        if (a.methode == "PROPFIND") return Http_Antwort(207, Auflistung({"/f/" + QUrl::toPercentEncoding(Ada_Neu)}));
        return Http_Testantwort{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nerst ein Teil", false};
      },
      Server_Tls());
  QTemporaryDir wurzel;
  Freigabeoptionen optionen;
  optionen.Cachewurzel = wurzel.path();
  const Freigabe f{QUrl(freigabe.adresse() + QStringLiteral("/f")), QStringLiteral("lehrkraft")};
  int aufrufe = 0;
  auto kontext = std::make_unique<QObject>();
  Freigabe_Oeffnen(
      f, QStringLiteral("geheim"), *http_, kontext.get(), [&](const Freigabeergebnis&) { ++aufrufe; }, optionen);
  const auto holt = [&] {
    return std::any_of(freigabe.anfragen.begin(), freigabe.anfragen.end(), [](const Http_Testanfrage& a) {
      return a.methode == "GET" && a.kopf.contains("authorization");
    });
  };
  ASSERT_TRUE(QTest::qWaitFor(holt, 20000));
  kontext.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return freigabe.getrennt == freigabe.verbindungen; }, 10000));
  QTest::qWait(100);
  EXPECT_EQ(aufrufe, 0);
  const QStringList dateien = Inhalt(wurzel.path()).keys().filter(QRegularExpression(QStringLiteral("[^/]$")));
  EXPECT_EQ(dateien, QStringList());
}

// A server may list anything; only plain names of files in the folder are
// fetched, and nothing is written beside the cache folder.
TEST_F(Klassenfreigabe, PfadtricksInDerAuflistungWerdenAbgelehnt) {
  const QByteArray ben_hoch = "..%2F..%2F..%2FTagebuch_Ben.Alt_000002_set_2024-12-10_090000.zip";
  const QByteArray cem_tief = "unter%2FTagebuch_Cem.Ost_000004_set_2024-12-14_120000.zip";
  const QByteArray liste =
      Auflistung({"/f/" + QUrl::toPercentEncoding(Ada_Neu), "/f/" + ben_hoch, "/f/%2E%2E", "/f/" + cem_tief,
                  "/anders/Tagebuch_Dora.Nord_000005_set_2024-12-13_100000.zip"});
  Http_Testserver freigabe(
      [&](const Http_Testanfrage& a) {
        if (!a.kopf.contains("authorization"))
          return Http_Antwort(401, {}, "WWW-Authenticate: Basic realm=\"Freigabe\"\r\n");
        if (a.methode == "PROPFIND") return Http_Antwort(207, liste, "Content-Type: application/xml\r\n");
        return Http_Antwort(200, "Archiv " + a.pfad);
      },
      Server_Tls());
  QTemporaryDir wurzel;
  Freigabeoptionen optionen;
  optionen.Cachewurzel = wurzel.filePath(QStringLiteral("a/b"));
  const Freigabe f{QUrl(freigabe.adresse() + QStringLiteral("/f")), QStringLiteral("lehrkraft")};

  const Freigabeergebnis ergebnis = Oeffnen(f, QStringLiteral("geheim"), optionen);

  EXPECT_EQ(ergebnis.Fehler, QString());
  QStringList abgelehnt;
  for (const Archivproblem& p : ergebnis.Probleme) abgelehnt << p.Archiv;
  EXPECT_EQ(abgelehnt, QStringList({"/anders/Tagebuch_Dora.Nord_000005_set_2024-12-13_100000.zip", "/f/..",
                                    "/f/../../../Tagebuch_Ben.Alt_000002_set_2024-12-10_090000.zip",
                                    "/f/unter/Tagebuch_Cem.Ost_000004_set_2024-12-14_120000.zip"}));
  QStringList geholt;
  for (const Http_Testanfrage& a : freigabe.anfragen)
    if (a.methode == "GET" && a.kopf.contains("authorization")) geholt << QString::fromUtf8(a.pfad);
  EXPECT_EQ(geholt, QStringList({QStringLiteral("/f/") + QString::fromLatin1(QUrl::toPercentEncoding(Ada_Neu))}));
  const QString cache = QDir(wurzel.path()).relativeFilePath(ergebnis.Ordner);
  EXPECT_EQ(Inhalt(wurzel.path()).keys(),
            QStringList({"a/", "a/b/", "a/b/Freigaben/", "a/b/Freigaben/" + cache.section(u'/', -1) + "/",
                         cache + "/" + Ada_Neu}));
}

}  // namespace
