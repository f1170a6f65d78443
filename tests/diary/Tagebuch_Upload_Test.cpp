/*
 * Tests the diary upload from the choice of token and address to the WebDAV PUT and the status it
 * reports. An upload takes its archive name from programmwerte(), its server and tokens from the
 * installation in Test_Plattform and its HTTP client from plattform(), so a test fills these
 * before starting one. The result comes later through a callback, which Warten lets run by turning
 * the event loop. Upload_Test works against the nginx share and reads the stored file back, while
 * the Upload_Anfrage tests use local servers whose answers or silence they control. The connection
 * check at the end follows the same pattern.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSslKey>
#include <QTcpServer>
#include <QTest>
#include <functional>
#include <optional>

#include "diary/kern/Tagebuch_Namen.h"
#include "diary/kern/Tagebuch_Upload.h"
#include "platform/Http_Client.h"
#include "practice/kern/Programmwerte.h"
#include "support/Http_Testserver.h"
#include "support/Log_Mitschnitt.h"
#include "support/Nginx_Testserver.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

// Differs from the school and uld.ini tokens of the cases, so the token returned shows which
// source was used.
const QString Standardtoken = QStringLiteral("STANDARD0000000");

struct Zugangsfall {
  // Becomes the suffix of the test name, where GoogleTest accepts just letters, digits and
  // underscores.
  const char* name;
  std::optional<QString> schulcode;  // nullopt: the setting is absent
  std::optional<QByteArray> uld;     // nullopt: no uld.ini
  QString token;
  QString status;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const Zugangsfall& f, std::ostream* os) { *os << f.name; }

class Uploadzugang_Test : public ::testing::TestWithParam<Zugangsfall> {};

// A non-empty code decides alone: a known one gives its own token, an unknown one the default,
// even with uld.ini present. Without a code the first line of uld.ini is the token, and the
// default steps in when that line is empty or the file is absent.
TEST_P(Uploadzugang_Test, TokenUndErsteStatuszeile) {
  const Zugangsfall& f = GetParam();
  Test_Ordner ordner;
  Test_Plattform p;
  p.installation.Schulcodes = {{QStringLiteral("bsp1"), QStringLiteral("SCHULE000000001")},
                               {QStringLiteral("bsp2"), QStringLiteral("SCHULE000000002")}};
  p.installation.Upload_Standardtoken = Standardtoken;
  Einstellungstabelle einstellungen;
  // An absent setting and an empty one are separate inputs, so nullopt must write nothing here.
  if (f.schulcode) einstellungen.Text_Setzen(QStringLiteral("Schulcode"), *f.schulcode);
  if (f.uld) Datei_Schreiben(QStringLiteral("uld.ini"), *f.uld);
  const Uploadzugang z = Uploadzugang_Waehlen(einstellungen, p.installation);
  EXPECT_EQ(z.Token, f.token);
  EXPECT_EQ(z.Status, f.status);
  // The upload leaves the code in the settings, empty when there was none.
  EXPECT_TRUE(einstellungen.enthaelt(QStringLiteral("Schulcode")));
  // For nullopt the expected text is empty, the same as for a code that was stored empty.
  EXPECT_EQ(einstellungen.Text(QStringLiteral("Schulcode")), f.schulcode.value_or(QString()));
}

// BsP1 finds the entry bsp1, yet the status keeps the spelling as entered. Of
// "ULDTOKEN0000001\r\nzweite Zeile\n" the token is the 15 characters before the carriage return. A
// file that begins with a newline has an empty first line, so the token on its second line is
// ignored and the default is expected.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Uploadzugang_Test,
    ::testing::Values(
        Zugangsfall{"BekannterCode", "bsp2", std::nullopt, "SCHULE000000002", "Schulcode: bsp2"},
        Zugangsfall{"CodeInGrossbuchstaben", "BsP1", "ULDTOKEN0000001\n", "SCHULE000000001", "Schulcode: BsP1"},
        Zugangsfall{"UnbekannterCode", "bsp9", "ULDTOKEN0000001\n", Standardtoken, "Kein gültiger Schulcode"},
        Zugangsfall{"OhneCodeOhneUldIni", std::nullopt, std::nullopt, Standardtoken, "ULD File versucht"},
        Zugangsfall{"OhneCodeMitUldIni", "", "ULDTOKEN0000001\r\nzweite Zeile\n", "ULDTOKEN0000001",
                    "ULD File versucht"},
        Zugangsfall{"UldIniOhneZeilenende", std::nullopt, "ULDTOKEN0000002", "ULDTOKEN0000002", "ULD File versucht"},
        Zugangsfall{"LeereUldIni", "", "", Standardtoken, "ULD File versucht"},
        Zugangsfall{"UldIniMitLeererErsterZeile", "", "\nULDTOKEN0000003\n", Standardtoken, "ULD File versucht"}),
    [](const auto& info) { return std::string(info.param.name); });

// The space becomes %20 while letters, digits, dots, underscores and hyphens stay as they are. A
// base address that already ends in a slash must not lead to two slashes before public.php.
TEST(Uploadadresse, KodiertDenNamenUndHaengtDenWebdavPfadAn) {
  EXPECT_EQ(Uploadadresse(QStringLiteral("https://share.example"), QStringLiteral("Tagebuch_Abc Def.X_000001_a-b.zip")),
            QStringLiteral("https://share.example/public.php/webdav/Tagebuch_Abc%20Def.X_000001_a-b.zip"));
  EXPECT_EQ(Uploadadresse(QStringLiteral("https://share.example/"), QStringLiteral("a.zip")),
            QStringLiteral("https://share.example/public.php/webdav/a.zip"));
}

// Waits in the event loop until the status has come; false after the time.
bool Warten(const std::optional<QString>& status, int ms = 30000) {
  // The callback is delivered while qWait processes events; a plain sleep would hold it back until
  // the time is up.
  QElapsedTimer uhr;
  uhr.start();
  while (!status && uhr.elapsed() < ms) QTest::qWait(10);
  // Asks for the value and not the clock, so a status that came during the last wait still counts.
  return status.has_value();
}

// The upload to the test share: the archive named in glob_Uploadfilename,
// status and log read back, the token looked for in the log.
class Upload_Test : public ::testing::Test {
protected:
  void SetUp() override {
    // The platform gets a plain pointer to the fixture's own client, so it is valid just as long
    // as this fixture lives.
    plattform().http = &http;
    p.installation.Upload_Server = server.basis;
    p.installation.Upload_Standardtoken = server.token;
    // One name per test: the tests share the share.
    const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                             .replace(QLatin1Char('/'), QLatin1Char('-'));
    // A parameterized test is named like KeineInternetverbindung/NurHttp; the slash became a
    // hyphen above because it would split the file name into a folder and a file. The space in the
    // fixed part makes each upload go through the percent-encoding.
    archivname = QStringLiteral("Tagebuch_Abc Def.Xyz_004711_") + test + QStringLiteral("_2024-12-11_140309.zip");
    // Not a real archive: the tests compare bytes. The test name inside tells the contents of
    // different tests apart.
    archiv = QByteArray("PK\x03\x04") + " ein Archiv " + test.toUtf8() + QByteArray(3000, '\x7f');
    // A file left under this name would make the first PUT an overwrite, answered with 204 where
    // the tests expect the success text for 201.
    QFile::remove(server.freigabe_ordner + QLatin1Char('/') + archivname);  // from an earlier run
    ASSERT_TRUE(QDir().mkpath(Tagebuchordner));
    Datei_Schreiben(Tagebuchordner + QLatin1Char('/') + archivname, archiv);
    // Tagebuch_Upload has no parameter for the file; it reads the name from here and looks in the
    // diary folder.
    programmwerte().glob_Uploadfilename = archivname;
  }
  // Runs after the body of each test of this fixture, so no upload path may write a token to the
  // log, neither the real one nor the wrong ones, which begin with FALSCH.
  void TearDown() override {
    // Has to come first: contains() is true for an empty string, so an empty token would make each
    // log line fail below.
    ASSERT_FALSE(server.token.isEmpty());
    for (const QString& zeile : log.Zeilen())
      EXPECT_FALSE(zeile.contains(server.token) || zeile.contains(QStringLiteral("FALSCH"))) << zeile.toStdString();
  }

  // Starts one upload and returns its status text. On a timeout the result is empty, which then
  // also fails the caller's comparison.
  QString Hochladen(Uploadgrenzen grenzen = {}) {
    std::optional<QString> status;
    Tagebuch_Upload(
        &kontext, [&status](const QString& s) { status = s; }, grenzen);
    // The upload must report asynchronously, even when it fails before sending anything; callers
    // may rely on having returned to their own code first.
    EXPECT_FALSE(status) << "vor der Rückkehr gemeldet";
    EXPECT_TRUE(Warten(status));
    return status.value_or(QString());
  }
  // Reads the share's folder on disk and not over HTTP, so the check does not depend on the client
  // under test. The tests take an empty result to mean that nothing was stored.
  QByteArray Auf_Der_Freigabe() const { return Datei_Lesen(server.freigabe_ordner + QLatin1Char('/') + archivname); }

  // Members are initialized in declaration order, so server must stay above http, which takes the
  // CA file from it.
  Nginx_Testserver server = Nginx_Testserver::Lesen();
  Test_Ordner ordner;
  Test_Plattform p;
  Http_Client http{server.ca_datei};
  // Declared after http and therefore destroyed before it. The callbacks are bound to this object
  // and end with it.
  QObject kontext;
  Log_Mitschnitt log;
  QString archivname;
  QByteArray archiv;
};

// The status text calls only 201 a success; the 204 for overwriting the same name is passed on as
// the bare response, although the file is stored again.
TEST_F(Upload_Test, Erst201DannBeimGleichenNamen204UndDasArchivLiegtUnveraendertAufDerFreigabe) {
  EXPECT_EQ(Hochladen(), QStringLiteral("ULD File versucht\nTagebuch-Upload erfolgreich"));
  EXPECT_EQ(Auf_Der_Freigabe(), archiv);
  EXPECT_EQ(log.Zeilen(QStringLiteral("Tagebuch Upload")).mid(0, 2),
            (QStringList{QStringLiteral("Tagebuch Upload: ") + archivname,
                         QStringLiteral("Tagebuch Upload - Ergebnis: <Response [201]>")}));
  // The third line holds a measured time, so its form is matched and not its value. value(2) gives
  // an empty string if the line is absent, which fails the match without an out-of-range access.
  EXPECT_TRUE(log.Zeilen(QStringLiteral("Tagebuch Upload"))
                  .value(2)
                  .contains(QRegularExpression(QStringLiteral("^Tagebuch Upload - Rechenzeit: \\d+\\.\\d+s$"))));

  EXPECT_EQ(Hochladen(), QStringLiteral("ULD File versucht\nTagebuch-Upload: <Response [204]>"));
  EXPECT_EQ(Auf_Der_Freigabe(), archiv);
  // The archive stays in the diary folder either way.
  EXPECT_EQ(Datei_Lesen(Tagebuchordner + QLatin1Char('/') + archivname), archiv);
}

TEST_F(Upload_Test, FalscherTokenGibt401) {
  // No school code is set and there is no uld.ini, so the default token is the one sent.
  p.installation.Upload_Standardtoken = QStringLiteral("FALSCH000000000");
  EXPECT_EQ(Hochladen(), QStringLiteral("ULD File versucht\nTagebuch-Upload: <Response [401]>"));
  EXPECT_TRUE(Auf_Der_Freigabe().isEmpty());
}

TEST_F(Upload_Test, TokenDesSchulcodes) {
  // With a wrong default, success is possible only if the token came from the school code entry.
  p.installation.Upload_Standardtoken = QStringLiteral("FALSCH000000000");
  p.installation.Schulcodes = {{QStringLiteral("bsp3"), server.token}};
  // BSP3 has to match the entry bsp3 regardless of case.
  Einstellungen_Dict().Text_Setzen(QStringLiteral("Schulcode"), QStringLiteral("BSP3"));
  EXPECT_EQ(Hochladen(), QStringLiteral("Schulcode: BSP3\nTagebuch-Upload erfolgreich"));
  EXPECT_EQ(Auf_Der_Freigabe(), archiv);
}

struct Verbindungsfall {
  const char* name;
  // A function, because the case table is built before a test has read the server's addresses. An
  // empty result asks for the silent local server.
  std::function<QString(const Nginx_Testserver&)> share;
  const char* grund;  // the client's reason in the log
};
void PrintTo(const Verbindungsfall& f, std::ostream* os) { *os << f.name; }

// Upload_Test is already a test fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Upload_Ohne_Antwort : public Upload_Test, public ::testing::WithParamInterface<Verbindungsfall> {};

// No answer of the share, whatever the cause: the archive stays, and the log says why.
TEST_P(Upload_Ohne_Antwort, KeineInternetverbindung) {
  // A server that takes the connection and never answers.
  QTcpServer stumm;
  // Port 0 lets the system pick a free port. Connecting works, but the TLS handshake gets no
  // reply, so the time limit has to end the attempt.
  ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost, 0));
  p.installation.Upload_Server = GetParam().share(server);
  if (p.installation.Upload_Server.isEmpty())
    p.installation.Upload_Server = QStringLiteral("https://127.0.0.1:%1").arg(stumm.serverPort());
  // The second limit is the one the silent server runs into: 1500 ms appear in the log as 1,5
  // Sekunden. It also keeps this case short.
  EXPECT_EQ(Hochladen({10000, 1500}),
            QStringLiteral("ULD File versucht\nTagebuch-Upload: FEHLER. Keine Internetverbindung zur Uploadseite"));
  // The user sees the same status for each cause; the cause itself is found only in the second log
  // line.
  EXPECT_EQ(log.Zeilen(QStringLiteral("Tagebuch Upload")).mid(0, 2),
            (QStringList{QStringLiteral("Tagebuch Upload: FEHLER. Keine Internetverbindung zur Uploadseite"),
                         QStringLiteral("Tagebuch Upload - Grund: ") + QString::fromUtf8(GetParam().grund)}));
  EXPECT_TRUE(Auf_Der_Freigabe().isEmpty());
  EXPECT_EQ(Datei_Lesen(Tagebuchordner + QLatin1Char('/') + archivname), archiv);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Upload_Ohne_Antwort,
    ::testing::Values(
        Verbindungsfall{"KeinServer",
                        [](const Nginx_Testserver&) {
                          // The scheme is changed so that the address passes the https check and
                          // fails at the connection. Left at http, it would give the reason of the
                          // NurHttp case.
                          return Geschlossene_Adresse().replace(QStringLiteral("http:"), QStringLiteral("https:"));
                        },
                        "Keine Verbindung zum Server"},
        Verbindungsfall{"ServerAntwortetNie", [](const Nginx_Testserver&) { return QString(); },
                        "Zeitüberschreitung nach 1,5 Sekunden"},
        Verbindungsfall{"ZertifikatEinerFremdenCa", [](const Nginx_Testserver& s) { return s.fremd_basis; },
                        "Das Zertifikat des Servers ist nicht vertrauenswürdig"},
        Verbindungsfall{"KeineAdresse", [](const Nginx_Testserver&) { return QStringLiteral("kein Server"); },
                        "Die Uploadseite hat keine https-Adresse"},
        // The share itself, but unencrypted: the token is not sent.
        Verbindungsfall{"NurHttp",
                        [](const Nginx_Testserver& s) {
                          // replace() changes the string in place, so it works on a copy of the
                          // const server's address.
                          return QString(s.basis).replace(QStringLiteral("https:"), QStringLiteral("http:"));
                        },
                        "Die Uploadseite hat keine https-Adresse"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both a name without a file and an empty name must end before any request.
TEST_F(Upload_Test, EinFehlendesArchivWirdNichtGesendet) {
  for (const QString& name : {QStringLiteral("fehlt.zip"), QString()}) {
    programmwerte().glob_Uploadfilename = name;
    // The name follows the text without a separator, giving "werdenfehlt.zip"; with the empty name
    // the message ends at "werden".
    EXPECT_EQ(Hochladen(), QStringLiteral("ULD File versucht\nTagebuch Upload: FEHLER. Tagebuch kann nicht "
                                          "hochgeladen werden") +
                               name);
  }
  EXPECT_EQ(log.Zeilen(QStringLiteral("Tagebuch Upload: ")),
            (QStringList{QStringLiteral("Tagebuch Upload: FEHLER. Tagebuch kann nicht hochgeladen werdenfehlt.zip"),
                         QStringLiteral("Tagebuch Upload: FEHLER. Tagebuch kann nicht hochgeladen werden")}));
  // Counts what reached nginx, so a request that was sent and rejected would show up here too.
  EXPECT_EQ(server.Abrufe(QStringLiteral("fehlt.zip")), 0);
}

// The certificate and key the test server of nginx uses, for a share of
// our own that shows what arrives.
QSslConfiguration Server_Tls(const Nginx_Testserver& server) {
  // Certificate and key are expected in the same folder as the CA file.
  const QString pki = QFileInfo(server.ca_datei).absolutePath();
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  // value(0) gives a null certificate when the file yields none, where an index would be out of
  // range.
  tls.setLocalCertificate(QSslCertificate::fromPath(pki + QStringLiteral("/test-server.pem")).value(0));
  QFile schluessel(pki + QStringLiteral("/test-server.key"));
  EXPECT_TRUE(schluessel.open(QIODevice::ReadOnly));
  // The algorithm must match the key file; QSslKey returns a null key if it cannot read the data
  // as an EC key.
  tls.setPrivateKey(QSslKey(&schluessel, QSsl::Ec));
  // Concerns only what this server asks of its clients: no client certificate. The client still
  // checks the server against ca_datei.
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  return tls;
}

// What the share receives: the percent-encoded name, the header, and the
// token with an empty password once the share asks for it.
TEST(Upload_Anfrage, PutMitKopfzeileUndAnmeldung) {
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  Test_Ordner ordner;
  Test_Plattform p;
  Http_Client http{server.ca_datei};
  plattform().http = &http;
  // Answers 401 with a Basic challenge until a request carries credentials, then 201. One upload
  // therefore causes two requests.
  Http_Testserver share(
      [](const Http_Testanfrage& a) {
        if (!a.kopf.contains("authorization"))
          return Http_Antwort(401, "", "WWW-Authenticate: Basic realm=\"Freigabe\"\r\n");
        return Http_Antwort(201, "");
      },
      Server_Tls(server));
  p.installation.Upload_Server = share.adresse();
  p.installation.Upload_Standardtoken = QStringLiteral("ABCDEFGHIJ12345");
  ASSERT_TRUE(QDir().mkpath(Tagebuchordner));
  Datei_Schreiben(QStringLiteral("Tagebuch/Tagebuch_A B.C_000001_x_2024-12-11_140309.zip"), "Inhalt");
  programmwerte().glob_Uploadfilename = QStringLiteral("Tagebuch_A B.C_000001_x_2024-12-11_140309.zip");
  QObject kontext;
  std::optional<QString> status;
  Tagebuch_Upload(&kontext, [&status](const QString& s) { status = s; });
  // Fatal on a timeout, because the status is dereferenced next.
  ASSERT_TRUE(Warten(status));
  EXPECT_EQ(*status, QStringLiteral("ULD File versucht\nTagebuch-Upload erfolgreich"));
  // Fatal as well, since index 1 is read next. The first request is the one without credentials;
  // the second must again carry the whole body.
  ASSERT_EQ(share.anfragen.size(), 2u);
  const Http_Testanfrage& a = share.anfragen[1];
  EXPECT_EQ(a.methode, "PUT");
  EXPECT_EQ(a.pfad, "/public.php/webdav/Tagebuch_A%20B.C_000001_x_2024-12-11_140309.zip");
  EXPECT_EQ(a.kopf.value("x-requested-with"), "XMLHttpRequest");
  // Basic credentials are user:password in Base64. The token is the user, and the colon stays
  // although the password is empty.
  EXPECT_EQ(a.kopf.value("authorization"), "Basic " + QByteArray("ABCDEFGHIJ12345:").toBase64());
  EXPECT_EQ(a.inhalt, "Inhalt");
}

// A success status whose answer does not arrive whole is no success: the
// status says what the client saw.
TEST(Upload_Anfrage, AbgeschnitteneOderZuGrosseAntwortIstKeinErfolg) {
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  struct Fall {
    const char* name;
    QByteArray antwort;
    QString status;
  };
  // The first answer promises 100 bytes, sends 12 and closes. The second is complete, but its body
  // of 1024 * 1024 + 1 = 1048577 bytes is one byte over 1 MiB.
  const std::vector<Fall> faelle = {
      {"abgeschnitten", "HTTP/1.1 201 Created\r\nContent-Length: 100\r\nConnection: close\r\n\r\nnur ein Teil",
       QStringLiteral("ULD File versucht\nTagebuch-Upload: FEHLER. Die Antwort kam nicht vollständig an")},
      {"zu_gross", Http_Antwort(201, QByteArray(1024 * 1024 + 1, 'x')).daten,
       QStringLiteral("ULD File versucht\nTagebuch-Upload: FEHLER. Die Antwort ist zu groß")},
  };
  // Platform, client and server are built anew in each round, so nothing carries over from the
  // case before.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Test_Ordner ordner;
    Test_Plattform p;
    Http_Client http{server.ca_datei};
    plattform().http = &http;
    Http_Testserver share(
        [&f](const Http_Testanfrage& a) {
          // The challenge itself arrives whole, so the failure can come only from the answer to
          // the authorized request.
          if (!a.kopf.contains("authorization"))
            return Http_Antwort(401, "", "WWW-Authenticate: Basic realm=\"Freigabe\"\r\n");
          return Http_Testantwort{f.antwort};
        },
        Server_Tls(server));
    p.installation.Upload_Server = share.adresse();
    p.installation.Upload_Standardtoken = QStringLiteral("ABCDEFGHIJ12345");
    ASSERT_TRUE(QDir().mkpath(Tagebuchordner));
    Datei_Schreiben(QStringLiteral("Tagebuch/Tagebuch_A.B_000001_x_2024-12-11_140309.zip"), "Inhalt");
    programmwerte().glob_Uploadfilename = QStringLiteral("Tagebuch_A.B_000001_x_2024-12-11_140309.zip");
    QObject kontext;
    std::optional<QString> status;
    Tagebuch_Upload(&kontext, [&status](const QString& s) { status = s; });
    ASSERT_TRUE(Warten(status));
    EXPECT_EQ(*status, f.status);
  }
}

// Destroying the context object during an upload must silence its callback. The silent server
// keeps the request open until then.
TEST(Upload_Anfrage, OhneKontextKeinRueckruf) {
  Test_Ordner ordner;
  Test_Plattform p;
  Http_Client http;
  plattform().http = &http;
  QTcpServer stumm;
  ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost, 0));
  p.installation.Upload_Server = QStringLiteral("https://127.0.0.1:%1").arg(stumm.serverPort());
  ASSERT_TRUE(QDir().mkpath(Tagebuchordner));
  Datei_Schreiben(QStringLiteral("Tagebuch/a.zip"), "Inhalt");
  programmwerte().glob_Uploadfilename = QStringLiteral("a.zip");
  // Declared outside the block so that it outlives the context and can still be checked
  // afterwards.
  bool gerufen = false;
  {
    QObject kontext;
    Tagebuch_Upload(&kontext, [&gerufen](const QString&) { gerufen = true; });
    // Gives the request time to get under way before the context is destroyed at the end of the
    // block.
    QTest::qWait(100);
  }
  // Turns the loop once more, so a callback still queued would have its chance to run and be
  // noticed.
  QTest::qWait(100);
  EXPECT_FALSE(gerufen);
}

struct Pruefungsfall {
  const char* name;
  std::function<QString(const Nginx_Testserver&)> share;
  const char* zeile;
};
void PrintTo(const Pruefungsfall& f, std::ostream* os) { *os << f.name; }

class Internetverbindung : public ::testing::TestWithParam<Pruefungsfall> {};

// What counts is a completed exchange, not its status code. A server whose certificate is not
// accepted is treated like one that cannot be reached.
TEST_P(Internetverbindung, JedeAntwortZaehlt) {
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  Test_Plattform p;
  Http_Client http{server.ca_datei};
  plattform().http = &http;
  p.installation.Upload_Server = GetParam().share(server);
  QObject kontext;
  std::optional<QString> zeile;
  Internetverbindung_Pruefen(&kontext, [&zeile](const QString& z) { zeile = z; });
  ASSERT_TRUE(Warten(zeile));
  EXPECT_EQ(*zeile, QString::fromUtf8(GetParam().zeile));
}

// The check names no cause, so both failures expect the same line.
INSTANTIATE_TEST_SUITE_P(Faelle, Internetverbindung,
                         ::testing::Values(
                             // The share's base address itself answers 404: an answer all the same.
                             Pruefungsfall{"Freigabe", [](const Nginx_Testserver& s) { return s.basis; },
                                           "Internetverbindung OK"},
                             Pruefungsfall{"KeinServer", [](const Nginx_Testserver&) { return Geschlossene_Adresse(); },
                                           "FEHLER: Keine Internetverbindung"},
                             Pruefungsfall{"FremdeCa", [](const Nginx_Testserver& s) { return s.fremd_basis; },
                                           "FEHLER: Keine Internetverbindung"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
