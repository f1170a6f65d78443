#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/Http_Client.h"
#include "support/Http_Testserver.h"
#include "support/Log_Mitschnitt.h"
#include "support/Nginx_Testserver.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

struct Lauf {
  Http_Ergebnis ergebnis;
  int aufrufe = 0;
};

// Sends one request and waits for its end. The context goes in the callback,
// as a screen may let it go; a callback before senden returns fails.
Lauf Senden(Http_Client& http, const Http_Anfrage& anfrage) {
  Lauf lauf;
  auto kontext = std::make_unique<QObject>();
  http.senden(anfrage, kontext.get(), [&](const Http_Ergebnis& e) {
    ++lauf.aufrufe;
    lauf.ergebnis = e;
    kontext.reset();
  });
  EXPECT_EQ(lauf.aufrufe, 0) << "Rückruf vor dem Ende von senden";
  EXPECT_TRUE(QTest::qWaitFor([&] { return lauf.aufrufe > 0; }, 15000)) << "kein Rückruf";
  return lauf;
}

Http_Anfrage Anfrage(const QString& adresse) {
  Http_Anfrage a;
  a.adresse = QUrl(adresse);
  a.zeitlimit_ms = 10000;
  return a;
}

Http_Testantwort Weiterleitung(const QByteArray& ziel) { return Http_Antwort(302, {}, "Location: " + ziel + "\r\n"); }

Http_Testantwort Anmeldung_Verlangt() {
  return Http_Antwort(401, "nein", "WWW-Authenticate: Basic realm=\"Zendrabel\"\r\n");
}

// ---- What a request ends in -------------------------------------------------

enum class Server { antwortet, keiner };

struct Ergebnisfall {
  const char* name = "";
  Server server = Server::antwortet;
  // What the server answers; the request goes to "/start". andere: the
  // same server under another host (Http_Testserver::andere_adresse).
  std::function<Http_Testantwort(const Http_Testanfrage&, const QString& andere)> beantworter = {};
  std::function<void(Http_Anfrage&)> anpassen = {};
  int status = 0;
  QByteArray inhalt = {};
  QString fehler = {};
  int anfragen = 1;  // requests the server saw
};
void PrintTo(const Ergebnisfall& fall, std::ostream* os) { *os << fall.name; }

class Http_Client_Ergebnis : public ::testing::TestWithParam<Ergebnisfall> {};

TEST_P(Http_Client_Ergebnis, EndetMitStatusInhaltUndGrund) {
  const Ergebnisfall& f = GetParam();
  std::unique_ptr<Http_Testserver> server;
  QString adresse = Geschlossene_Adresse();
  QString andere;
  if (f.server == Server::antwortet) {
    server = std::make_unique<Http_Testserver>(
        [&f, &andere](const Http_Testanfrage& a) { return f.beantworter(a, andere); });
    adresse = server->adresse();
    andere = server->andere_adresse();
  }
  Http_Anfrage anfrage = Anfrage(adresse + QStringLiteral("/start"));
  if (f.anpassen) f.anpassen(anfrage);
  Http_Client http;

  const Lauf lauf = Senden(http, anfrage);

  EXPECT_EQ(lauf.aufrufe, 1);
  EXPECT_EQ(lauf.ergebnis.status, f.status);
  EXPECT_EQ(lauf.ergebnis.fehler, f.fehler);
  EXPECT_EQ(lauf.ergebnis.ok(), f.fehler.isEmpty());
  EXPECT_EQ(lauf.ergebnis.inhalt, f.inhalt);
  if (server) {
    EXPECT_EQ(static_cast<int>(server->anfragen.size()), f.anfragen);
  }
}

const QByteArray Tausend(1000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Faelle, Http_Client_Ergebnis,
    ::testing::Values(
        Ergebnisfall{.name = "Ok",
                     .beantworter = [](auto&, auto&) { return Http_Antwort(200, "Hallo Welt"); },
                     .status = 200,
                     .inhalt = "Hallo Welt"},
        Ergebnisfall{.name = "NichtGefunden",
                     .beantworter = [](auto&, auto&) { return Http_Antwort(404, "weg"); },
                     .status = 404,
                     .inhalt = "weg",
                     .fehler = QStringLiteral("HTTP-Fehler 404 (nicht gefunden)")},
        Ergebnisfall{.name = "Serverfehler",
                     .beantworter = [](auto&, auto&) { return Http_Antwort(503, {}); },
                     .status = 503,
                     .fehler = QStringLiteral("HTTP-Fehler 503 (Fehler im Server)")},
        Ergebnisfall{
            .name = "KeinServer", .server = Server::keiner, .fehler = QStringLiteral("Keine Verbindung zum Server")},
        Ergebnisfall{.name = "UngueltigeAdresse",
                     .server = Server::keiner,
                     .anpassen = [](Http_Anfrage& a) { a.adresse = QUrl(QStringLiteral("ftp://127.0.0.1/start")); },
                     .fehler = QStringLiteral("Ungültige Serveradresse")},
        Ergebnisfall{.name = "SchweigtBisZumZeitlimit",
                     .beantworter =
                         [](auto&, auto&) {
                           return Http_Testantwort{{}, false};
                         },
                     .anpassen = [](Http_Anfrage& a) { a.zeitlimit_ms = 300; },
                     .fehler = QStringLiteral("Zeitüberschreitung nach 0,3 Sekunden")},
        Ergebnisfall{.name = "GenauImGroessenlimit",
                     .beantworter = [](auto&, auto&) { return Http_Antwort(200, Tausend); },
                     .anpassen = [](Http_Anfrage& a) { a.groessenlimit = 1000; },
                     .status = 200,
                     .inhalt = Tausend},
        Ergebnisfall{.name = "UeberDemAngekuendigtenLimit",
                     .beantworter = [](auto&, auto&) { return Http_Antwort(200, Tausend + "y"); },
                     .anpassen = [](Http_Anfrage& a) { a.groessenlimit = 1000; },
                     .status = 200,
                     .fehler = QStringLiteral("Die Antwort ist zu groß")},
        // No length announced and no end: only the limit during the download
        // ends it before the time limit.
        Ergebnisfall{
            .name = "UeberDemLimitOhneEnde",
            .beantworter =
                [](auto&, auto&) {
                  return Http_Testantwort{"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + Tausend + "y", false};
                },
            .anpassen = [](Http_Anfrage& a) { a.groessenlimit = 1000; },
            .status = 200,
            .fehler = QStringLiteral("Die Antwort ist zu groß")},
        Ergebnisfall{.name = "AbgerisseneAntwort",
                     .beantworter =
                         [](auto&, auto&) {
                           return Http_Testantwort{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnur zehn.."};
                         },
                     .status = 200,
                     .fehler = QStringLiteral("Die Antwort kam nicht vollständig an")},
        // A HEAD answer announces the length of a body it does not send.
        Ergebnisfall{.name = "KopfMitGrosserLaenge",
                     .beantworter =
                         [](auto&, auto&) {
                           return Http_Testantwort{
                               "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n"};
                         },
                     .anpassen =
                         [](Http_Anfrage& a) {
                           a.methode = Http_Methode::HEAD;
                           a.groessenlimit = 1000;
                         },
                     .status = 200},
        Ergebnisfall{.name = "ZweiWeiterleitungen",
                     .beantworter =
                         [](const Http_Testanfrage& a, auto&) {
                           if (a.pfad == "/start") return Weiterleitung("/weiter");
                           if (a.pfad == "/weiter") return Weiterleitung("/ziel");
                           return Http_Antwort(200, "angekommen");
                         },
                     .status = 200,
                     .inhalt = "angekommen",
                     .anfragen = 3},
        Ergebnisfall{.name = "Weiterleitungsschleife",
                     .beantworter = [](auto&, auto&) { return Weiterleitung("/start"); },
                     .status = 302,
                     .fehler = QStringLiteral("Zu viele Weiterleitungen"),
                     .anfragen = Http_Client::Hoechstzahl_Weiterleitungen + 1},
        Ergebnisfall{.name = "WeiterleitungOhneHttp",
                     .beantworter = [](auto&, auto&) { return Weiterleitung("ftp://127.0.0.1/ziel"); },
                     .status = 302,
                     .fehler = QStringLiteral("Weiterleitung zu einer ungültigen Adresse abgelehnt")},
        Ergebnisfall{.name = "WeiterleitungZuAnderemServer",
                     .beantworter =
                         [](const Http_Testanfrage& a, const QString& andere) {
                           if (a.pfad != "/start") return Http_Antwort(200, "hier");
                           return Weiterleitung(andere.toUtf8() + "/ziel");
                         },
                     .status = 200,
                     .inhalt = "hier",
                     .anfragen = 2},
        // 127.0.0.2 is another server than 127.0.0.1 as far as the request
        // knows: its credentials stay with the one it was sent to.
        Ergebnisfall{.name = "ZugangsdatenBleibenBeimServer",
                     .beantworter =
                         [](const Http_Testanfrage& a, const QString& andere) {
                           if (a.pfad == "/start") return Weiterleitung(andere.toUtf8() + "/ziel");
                           return a.kopf.contains("authorization") ? Http_Antwort(200, "verraten")
                                                                   : Anmeldung_Verlangt();
                         },
                     .anpassen =
                         [](Http_Anfrage& a) {
                           a.benutzer = QStringLiteral("schule");
                           a.passwort = QStringLiteral("geheim");
                         },
                     .status = 401,
                     .inhalt = "nein",
                     .fehler = QStringLiteral("HTTP-Fehler 401 (Anmeldung abgelehnt)"),
                     .anfragen = 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What the server receives ----------------------------------------------

struct Anfragefall {
  const char* name = "";
  std::function<void(Http_Anfrage&)> anpassen = {};
  QByteArray methode = {};
  QByteArray inhalt = {};
  QMap<QByteArray, QByteArray> kopf = {};  // must be among the headers sent
  QByteArrayList ohne = {};                // must not be sent
  bool anmeldung = false;                  // the server asks for credentials first
};
void PrintTo(const Anfragefall& fall, std::ostream* os) { *os << fall.name; }

class Http_Client_Anfrage : public ::testing::TestWithParam<Anfragefall> {};

TEST_P(Http_Client_Anfrage, KommtSoBeimServerAn) {
  const Anfragefall& f = GetParam();
  Http_Testserver server([&f](const Http_Testanfrage& a) {
    return f.anmeldung && !a.kopf.contains("authorization") ? Anmeldung_Verlangt() : Http_Antwort(200, {});
  });
  Http_Anfrage anfrage = Anfrage(server.adresse() + QStringLiteral("/ablage/datei.txt"));
  f.anpassen(anfrage);
  Http_Client http;

  EXPECT_TRUE(Senden(http, anfrage).ergebnis.ok());

  ASSERT_EQ(server.anfragen.size(), f.anmeldung ? 2u : 1u);
  const Http_Testanfrage& a = server.anfragen.back();
  EXPECT_EQ(a.methode, f.methode);
  EXPECT_EQ(a.pfad, QByteArray("/ablage/datei.txt"));
  EXPECT_EQ(a.inhalt, f.inhalt);
  for (auto it = f.kopf.begin(); it != f.kopf.end(); ++it)
    EXPECT_EQ(a.kopf.value(it.key()), it.value()) << it.key().toStdString();
  for (const QByteArray& name : f.ohne) EXPECT_FALSE(a.kopf.contains(name)) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Http_Client_Anfrage,
    ::testing::Values(Anfragefall{.name = "GetMitEigenerKopfzeile",
                                  .anpassen =
                                      [](Http_Anfrage& a) {
                                        a.kopfzeilen = {{"X-Schulcode", "S-4711"}};
                                      },
                                  .methode = "GET",
                                  .kopf = {{"x-schulcode", "S-4711"}},
                                  .ohne = {"authorization", "content-type"}},
                      Anfragefall{.name = "PutMitInhaltstyp",
                                  .anpassen =
                                      [](Http_Anfrage& a) {
                                        a.methode = Http_Methode::PUT;
                                        a.inhaltstyp = "text/plain; charset=utf-8";
                                        a.inhalt = "Grüße";
                                      },
                                  .methode = "PUT",
                                  .inhalt = "Grüße",
                                  .kopf = {{"content-type", "text/plain; charset=utf-8"}}},
                      Anfragefall{.name = "PostOhneInhaltstyp",
                                  .anpassen =
                                      [](Http_Anfrage& a) {
                                        a.methode = Http_Methode::POST;
                                        a.inhalt = "\x01\x02";
                                      },
                                  .methode = "POST",
                                  .inhalt = "\x01\x02",
                                  .kopf = {{"content-type", "application/octet-stream"}}},
                      // A WebDAV listing: its body and headers survive the server's challenge.
                      Anfragefall{.name = "PropfindMitInhaltNachAnmeldung",
                                  .anpassen =
                                      [](Http_Anfrage& a) {
                                        a.methode = Http_Methode::PROPFIND;
                                        a.inhaltstyp = "application/xml; charset=utf-8";
                                        a.inhalt = "<propfind xmlns=\"DAV:\"><allprop/></propfind>";
                                        a.kopfzeilen = {{"Depth", "1"}};
                                        a.benutzer = QStringLiteral("schule");
                                        a.passwort = QStringLiteral("geheim");
                                      },
                                  .methode = "PROPFIND",
                                  .inhalt = "<propfind xmlns=\"DAV:\"><allprop/></propfind>",
                                  .kopf = {{"content-type", "application/xml; charset=utf-8"},
                                           {"depth", "1"},
                                           {"authorization", "Basic c2NodWxlOmdlaGVpbQ=="}},
                                  .anmeldung = true},
                      Anfragefall{.name = "Head",
                                  .anpassen = [](Http_Anfrage& a) { a.methode = Http_Methode::HEAD; },
                                  .methode = "HEAD"},
                      Anfragefall{.name = "BasicAuth",
                                  .anpassen =
                                      [](Http_Anfrage& a) {
                                        a.benutzer = QStringLiteral("schule");
                                        a.passwort = QStringLiteral("geheim");
                                      },
                                  .methode = "GET",
                                  .kopf = {{"authorization", "Basic c2NodWxlOmdlaGVpbQ=="}},
                                  .anmeldung = true},
                      // A share token is the user name with an empty password.
                      Anfragefall{.name = "TokenOhnePasswort",
                                  .anpassen =
                                      [](Http_Anfrage& a) {
                                        a.methode = Http_Methode::PUT;
                                        a.benutzer = QStringLiteral("TOKEN-4711");
                                      },
                                  .methode = "PUT",
                                  .kopf = {{"authorization", "Basic VE9LRU4tNDcxMTo="}},
                                  .anmeldung = true},
                      // Credentials are for a server that asks: one that does not gets none.
                      Anfragefall{.name = "ZugangsdatenNurAufNachfrage",
                                  .anpassen = [](Http_Anfrage& a) { a.benutzer = QStringLiteral("schule"); },
                                  .methode = "GET",
                                  .ohne = {"authorization"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Refused credentials, owners that go ------------------------------------

TEST(Http_Client, AbgelehnteAnmeldungEndetEinmalMit401OhneDasPasswort) {
  const QString passwort = QStringLiteral("streng-geheim-42");
  for (const QString& benutzer : {QStringLiteral("schule"), QString()}) {
    Http_Testserver server([](auto&) { return Anmeldung_Verlangt(); });
    Log_Mitschnitt protokoll;
    Http_Client http;
    Http_Anfrage anfrage = Anfrage(server.adresse() + QStringLiteral("/ablage/"));
    anfrage.benutzer = benutzer;
    anfrage.passwort = passwort;

    Lauf lauf;
    QObject kontext;
    http.senden(anfrage, &kontext, [&](const Http_Ergebnis& e) {
      ++lauf.aufrufe;
      lauf.ergebnis = e;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return lauf.aufrufe > 0; }, 10000));
    QTest::qWait(300);  // a second ending or a repeated request would come now

    EXPECT_EQ(lauf.aufrufe, 1);
    EXPECT_EQ(lauf.ergebnis.status, 401);
    EXPECT_EQ(lauf.ergebnis.fehler, QStringLiteral("HTTP-Fehler 401 (Anmeldung abgelehnt)"));
    EXPECT_FALSE(lauf.ergebnis.fehler.contains(passwort));
    // The challenge is answered once with the credentials, then no more.
    ASSERT_EQ(server.anfragen.size(), benutzer.isEmpty() ? 1u : 2u);
    EXPECT_FALSE(server.anfragen.front().kopf.contains("authorization"));
    if (!benutzer.isEmpty()) {
      EXPECT_TRUE(server.anfragen.back().kopf.value("authorization").startsWith("Basic "));
    }
    for (const QString& zeile : protokoll.Zeilen()) EXPECT_FALSE(zeile.contains(passwort)) << zeile.toStdString();
  }
}

// A download into a file: the file appears whole on success only; an error
// page, a cut-off or too large body leaves nothing behind, not even a part.
TEST(Http_Client, DownloadInDieDateiNurGanz) {
  struct Fall {
    const char* name;
    Http_Testantwort antwort;
    qint64 groessenlimit;
    QString fehler;
    QByteArray inhalt;  // of the result
    bool datei;
  };
  const QByteArray gross(3 * 1024 * 1024 + 7, 'z');
  const std::vector<Fall> faelle = {
      {"Ganz", Http_Antwort(200, gross), 4 * 1024 * 1024, {}, {}, true},
      {"Fehlerseite", Http_Antwort(404, "fehlt"), 4 * 1024 * 1024, QStringLiteral("HTTP-Fehler 404 (nicht gefunden)"),
       "fehlt", false},
      {"Abgeschnitten",
       {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nTeil"},
       1024,
       QStringLiteral("Die Antwort kam nicht vollständig an"),
       {},
       false},
      // Without a length the limit holds as the data arrives.
      {"OhneLaengeZuGross",
       {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + gross},
       1024 * 1024,
       QStringLiteral("Die Antwort ist zu groß"),
       {},
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Test_Ordner ordner;
    Http_Testserver server([&f](auto&) { return f.antwort; });
    Http_Client http;
    Http_Anfrage a = Anfrage(server.adresse() + QStringLiteral("/neu.db"));
    a.groessenlimit = f.groessenlimit;
    a.ziel_datei = QStringLiteral("neu.db");
    const Lauf lauf = Senden(http, a);
    EXPECT_EQ(lauf.ergebnis.fehler, f.fehler);
    EXPECT_EQ(lauf.ergebnis.inhalt, f.inhalt);
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), f.datei ? QStringList{"neu.db"} : QStringList{});
    if (f.datei) {
      EXPECT_EQ(Datei_Lesen(QStringLiteral("neu.db")), gross);
    }
  }
  // A file that cannot be made fails before anything is sent.
  Test_Ordner ordner;
  Http_Testserver server([](auto&) { return Http_Antwort(200, "x"); });
  Http_Client http;
  Http_Anfrage a = Anfrage(server.adresse());
  a.ziel_datei = QStringLiteral("fehlt/neu.db");
  EXPECT_EQ(Senden(http, a).ergebnis.fehler, QStringLiteral("Die Datei kann nicht angelegt werden"));
  EXPECT_TRUE(server.anfragen.empty());
}

// Two schools' tokens on one share in one run: every request comes with its
// own credentials, each given only when the server asks (the access log's
// user field says as whom each request came), and none carries over to the
// next request, not after a success nor after a refusal.
TEST(Http_Client, JedeAnfrageNurMitIhrenEigenenZugangsdaten) {
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  ASSERT_FALSE(server.zweites_token.isEmpty());
  Http_Client http(server.ca_datei);
  const QString lauf = QString::number(QDateTime::currentMSecsSinceEpoch());
  struct Schritt {
    QString benutzer;
    int status;
    QStringList als;  // the user of each request, "-" for none
  };
  const std::vector<Schritt> schritte = {
      {server.token, 201, {"-", server.token}},
      {server.zweites_token, 201, {"-", server.zweites_token}},
      {QStringLiteral("Falsches_Token"), 401, {"-", "Falsches_Token"}},
      {server.zweites_token, 201, {"-", server.zweites_token}},
      {server.token, 201, {"-", server.token}},
      {QString(), 401, {"-"}},
  };
  for (std::size_t i = 0; i < schritte.size(); ++i) {
    const QString datei = QStringLiteral("zugang_%1_%2.txt").arg(lauf).arg(i);
    Http_Anfrage a = Anfrage(server.basis + QStringLiteral("/public.php/webdav/") + datei);
    a.methode = Http_Methode::PUT;
    a.inhalt = "Tagebuch";
    a.benutzer = schritte[i].benutzer;
    EXPECT_EQ(Senden(http, a).ergebnis.status, schritte[i].status) << i;
    // The access log's third field is the user the request came as; nginx
    // writes the line once the answer is out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Zugriffe(datei).size() >= schritte[i].als.size(); }, 5000));
    QStringList als;
    for (const QString& zeile : server.Zugriffe(datei)) als << zeile.section(QLatin1Char(' '), 2, 2);
    EXPECT_EQ(als, schritte[i].als) << i;
  }
}

TEST(Http_Client, OhneKontextOderClientKeinRueckrufUndDieAnfrageEndet) {
  for (const bool client_geht : {false, true}) {
    Http_Testserver server([](auto&) { return Http_Testantwort{{}, false}; });
    auto http = std::make_unique<Http_Client>();
    auto kontext = std::make_unique<QObject>();
    int aufrufe = 0;
    http->senden(Anfrage(server.adresse()), kontext.get(), [&](const Http_Ergebnis&) { ++aufrufe; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.anfragen.size() == 1; }, 10000));

    if (client_geht)
      http.reset();
    else
      kontext.reset();

    // The connection is closed by the client, not left to the time limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.getrennt == 1; }, 5000)) << "client_geht=" << client_geht;
    EXPECT_EQ(aufrufe, 0) << "client_geht=" << client_geht;
  }
}

// ---- TLS with a CA made for the test ----------------------------------------

// A CA and a certificate for 127.0.0.1 signed by it, made with the openssl
// program once for all TLS cases.
class Http_Client_Tls : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ordner_ = new QTemporaryDir;
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) return;
    QFile erweiterung(ordner_->filePath(QStringLiteral("server.ext")));
    erweiterung.open(QIODevice::WriteOnly);
    erweiterung.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    erweiterung.close();
    const QString ec = QStringLiteral("ec_paramgen_curve:prime256v1");
    const QList<QStringList> schritte = {
        {"req", "-x509", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
         "-subj", "/CN=Zendrabel Test-CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
         "keyUsage=critical,keyCertSign,cRLSign"},
        {"req", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
         "/CN=127.0.0.1"},
        {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
         "server.pem", "-days", "2", "-extfile", "server.ext"},
    };
    for (const QStringList& schritt : schritte) {
      QProcess p;
      p.setWorkingDirectory(ordner_->path());
      p.setProcessChannelMode(QProcess::MergedChannels);
      p.start(openssl, schritt);
      if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        fehler_ = schritt.join(QLatin1Char(' ')) + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
        return;
      }
    }
    bereit_ = true;
  }
  static void TearDownTestSuite() {
    delete ordner_;
    ordner_ = nullptr;
  }

  void SetUp() override {
    if (!fehler_.isEmpty()) FAIL() << "openssl: " << fehler_.toStdString();
    if (!bereit_) GTEST_SKIP() << "openssl fehlt: ohne Test-CA keine HTTPS-Fälle";
  }

  static QString Datei(const char* name) { return ordner_->filePath(QString::fromLatin1(name)); }

  static QSslConfiguration Server_Tls() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate::fromPath(Datei("server.pem")).value(0));
    QFile schluessel(Datei("server.key"));
    EXPECT_TRUE(schluessel.open(QIODevice::ReadOnly));
    tls.setPrivateKey(QSslKey(&schluessel, QSsl::Ec));
    EXPECT_FALSE(tls.privateKey().isNull());
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
  }

  static inline QTemporaryDir* ordner_ = nullptr;
  static inline bool bereit_ = false;
  static inline QString fehler_;
};

TEST_F(Http_Client_Tls, VertrautNurDerCaDerInstallation) {
  struct Fall {
    const char* name;
    QString ca_datei;
    int status;
    QString fehler;
  };
  const QString nicht_vertrauenswuerdig = QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig");
  for (const Fall& f : {Fall{"MitCa", Datei("ca.pem"), 200, {}}, Fall{"OhneCa", {}, 0, nicht_vertrauenswuerdig},
                        // Its own key is no CA: the server's certificate stays unknown.
                        Fall{"KeinZertifikatInDerDatei", Datei("server.key"), 0, nicht_vertrauenswuerdig},
                        Fall{"FehlendeDatei", Datei("fehlt.pem"), 0, nicht_vertrauenswuerdig}}) {
    Http_Testserver server([](auto&) { return Http_Antwort(200, "sicher"); }, Server_Tls());
    Log_Mitschnitt protokoll;
    Http_Client http(f.ca_datei);

    for (int mal = 0; mal < 2; ++mal) {
      const Lauf lauf = Senden(http, Anfrage(server.adresse() + QStringLiteral("/")));
      EXPECT_EQ(lauf.ergebnis.status, f.status) << f.name;
      EXPECT_EQ(lauf.ergebnis.fehler, f.fehler) << f.name;
      if (f.fehler.isEmpty()) {
        EXPECT_EQ(lauf.ergebnis.inhalt, QByteArray("sicher")) << f.name;
      }
    }
    // An unusable CA file is logged once for the client, not per request.
    const QStringList erwartet = f.status == 200 || f.ca_datei.isEmpty()
                                     ? QStringList()
                                     : QStringList{QStringLiteral("HTTP - CA-Datei nicht lesbar: ") + f.ca_datei};
    EXPECT_EQ(protokoll.Zeilen(), erwartet) << f.name;
  }
}

TEST_F(Http_Client_Tls, KeineWeiterleitungVonHttpsNachHttp) {
  Http_Testserver klar([](auto&) { return Http_Antwort(200, "unverschlüsselt"); });
  Http_Testserver server([&klar](auto&) { return Weiterleitung(klar.adresse().toUtf8() + "/"); }, Server_Tls());
  Http_Client http(Datei("ca.pem"));

  const Lauf lauf = Senden(http, Anfrage(server.adresse() + QStringLiteral("/")));

  EXPECT_EQ(lauf.ergebnis.fehler, QStringLiteral("Weiterleitung von https nach http abgelehnt"));
  EXPECT_EQ(server.anfragen.size(), 1u);
  EXPECT_TRUE(klar.anfragen.empty());
}

}  // namespace
