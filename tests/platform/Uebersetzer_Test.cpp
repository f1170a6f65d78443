/*
 * Drives Http_Uebersetzer against local servers and checks the request it sends, the translation
 * it delivers and the one log line it leaves on failure. The helper Uebersetzen turns the
 * asynchronous call into a waiting one and checks on the way that exactly one answer arrives, and
 * not too early. Two parameterised suites build on it: one goes through service failures, the
 * other through combinations of HTTPS server and CA file. In both, an empty result stands for
 * failure, and the log tells the reason.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

#include "platform/Http_Client.h"
#include "platform/Http_Uebersetzer.h"
#include "platform/Installationseinstellungen.h"
#include "support/Http_Testserver.h"
#include "support/Log_Mitschnitt.h"
#include "support/Nginx_Testserver.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

const QString Schluessel = QStringLiteral("geheim-4711");
const QString Angabe = QStringLiteral("Füge die richtige Verbform in der Gegenwart ein. ");

// The key is filled in unless the caller passes another; tests over plain http pass an empty one.
Installationseinstellungen Einstellungen(const QString& dienst, const QString& schluessel = Schluessel) {
  Installationseinstellungen e;
  e.Uebersetzung_Dienst = dienst;
  e.Uebersetzung_Schluessel = schluessel;
  return e;
}

// Translates the statement into English and waits for the answer; an answer
// before Uebersetzen returns or a second one fails the test.
std::optional<QString> Uebersetzen(Uebersetzer& uebersetzer) {
  int aufrufe = 0;
  std::optional<QString> ergebnis;
  // The callback below writes to the two locals by reference and must not run once they are gone.
  // This context object is declared after them and therefore destroyed first.
  QObject kontext;
  uebersetzer.Uebersetzen(Angabe, QStringLiteral("de"), QStringLiteral("en"), &kontext,
                          [&](std::optional<QString> text) {
                            ++aufrufe;
                            ergebnis = std::move(text);
                          });
  EXPECT_EQ(aufrufe, 0) << "Antwort vor dem Ende von Uebersetzen";
  // Runs the event loop for up to 15 seconds. After a timeout the function still returns an empty
  // result, which looks like a reported failure; this expectation tells the two apart.
  EXPECT_TRUE(QTest::qWaitFor([&] { return aufrufe > 0; }, 15000)) << "keine Antwort";
  // One more pass over the pending events lets a second answer that is already queued show up in
  // the count.
  QCoreApplication::processEvents();
  EXPECT_EQ(aufrufe, 1);
  return ergebnis;
}

TEST(Http_Uebersetzer, SendetDieAngabeAlsJsonUndLiefertDieUebersetzung) {
  // Without a key the service may be a plain http one (a key needs https).
  for (const QString& schluessel : {QString()}) {
    Http_Testserver dienst([](auto&) {
      return Http_Antwort(200, R"({"translatedText":"Insert the correct verb form in the present tense. "})",
                          "Content-Type: application/json\r\n");
    });
    Http_Client http;
    // A slash at the end of the configured address does not double.
    Http_Uebersetzer uebersetzer(Einstellungen(dienst.adresse() + QStringLiteral("/"), schluessel), http);

    // The space at the end is part of the expectation: the translation must come back untrimmed.
    EXPECT_EQ(Uebersetzen(uebersetzer),
              std::optional<QString>(QStringLiteral("Insert the correct verb form in the present tense. ")));

    // Has to stop the test, since front() on an empty list is undefined.
    ASSERT_EQ(dienst.anfragen.size(), 1u);
    const Http_Testanfrage& a = dienst.anfragen.front();
    EXPECT_EQ(a.methode, QByteArray("POST"));
    EXPECT_EQ(a.pfad, QByteArray("/translate"));
    EXPECT_EQ(a.kopf.value("content-type"), QByteArray("application/json"));
    QJsonObject erwartet{{"q", Angabe}, {"source", "de"}, {"target", "en"}, {"format", "text"}};
    if (!schluessel.isEmpty()) erwartet.insert(QStringLiteral("api_key"), schluessel);
    // Parsed objects are compared, so the order of the fields does not matter, while an extra
    // field such as api_key would fail the test.
    EXPECT_EQ(QJsonDocument::fromJson(a.inhalt).object(), erwartet) << a.inhalt.toStdString();
  }
}

// Decides which address the translator gets and how the server behaves: keiner leaves the address
// empty, schweigt starts a server that gives no answer, and klartext_mit_schluessel starts one
// that must not be asked.
enum class Dienstart { keiner, adresse, antwort, schweigt, geschlossen, klartext_mit_schluessel };

struct Fehlerfall {
  const char* name;
  Dienstart art;
  // Status and answer are used only where a server replies; the other cases leave them at 0 and
  // empty.
  int status;
  QByteArray antwort;
  QString grund;  // the log line
};
// GoogleTest finds this through the namespace of the type and then prints the case name instead of
// the raw bytes.
void PrintTo(const Fehlerfall& fall, std::ostream* os) { *os << fall.name; }

class Http_Uebersetzer_Fehler : public ::testing::TestWithParam<Fehlerfall> {};

TEST_P(Http_Uebersetzer_Fehler, LiefertNichtsUndProtokolliertEineZeileOhneSchluessel) {
  const Fehlerfall& f = GetParam();
  // Stays null in the cases that need no server. It is declared outside the branch so that the
  // server lives until the end of the test.
  std::unique_ptr<Http_Testserver> dienst;
  QString adresse;
  if (f.art == Dienstart::antwort || f.art == Dienstart::schweigt || f.art == Dienstart::klartext_mit_schluessel) {
    dienst = std::make_unique<Http_Testserver>([&f](auto&) {
      return f.art == Dienstart::schweigt ? Http_Testantwort{{}, false} : Http_Antwort(f.status, f.antwort);
    });
    adresse = dienst->adresse();
  } else if (f.art == Dienstart::geschlossen) {
    adresse = Geschlossene_Adresse();
  } else if (f.art == Dienstart::adresse) {
    adresse = QStringLiteral("file:///etc");
  }
  Log_Mitschnitt protokoll;
  Http_Client http;
  // Plain http services are asked without a key, but for the one case about it.
  const bool klartext = f.art == Dienstart::klartext_mit_schluessel;
  const bool mit_schluessel = klartext || f.art == Dienstart::keiner || f.art == Dienstart::adresse;
  // The limit of 300 milliseconds appears in the expected text as "0,3 Sekunden"; changing one
  // means changing the other.
  Http_Uebersetzer uebersetzer(Einstellungen(adresse, mit_schluessel ? Schluessel : QString()), http, 300);

  EXPECT_EQ(Uebersetzen(uebersetzer), std::nullopt);
  // The server would reply with a valid translation, so the empty result must come from the
  // translator's refusal. Only here is the pointer certain to be set.
  if (klartext) {
    EXPECT_TRUE(dienst->anfragen.empty());
  }

  // The whole log is compared, so a second line fails the test too.
  EXPECT_EQ(protokoll.Zeilen(), QStringList{QStringLiteral("Übersetzung - Fehler: ") + f.grund});
  for (const QString& zeile : protokoll.Zeilen()) EXPECT_FALSE(zeile.contains(Schluessel));
}

// The three answers with status 500, 200 and 200 fail at successive stages: status, JSON syntax,
// then the missing field. The names become part of the test names, so they must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Http_Uebersetzer_Fehler,
    ::testing::Values(
        Fehlerfall{"KeinDienst", Dienstart::keiner, 0, {}, QStringLiteral("kein Übersetzungsdienst eingerichtet")},
        Fehlerfall{"KeinHttp", Dienstart::adresse, 0, {}, QStringLiteral("ungültige Dienstadresse")},
        Fehlerfall{"Status500", Dienstart::antwort, 500, R"({"error":"kaputt"})",
                   QStringLiteral("HTTP-Fehler 500 (Fehler im Server)")},
        Fehlerfall{"KaputtesJson", Dienstart::antwort, 200, R"({"translatedText": "Ins)",
                   QStringLiteral("Antwort ist kein JSON-Objekt")},
        Fehlerfall{"OhneFeld", Dienstart::antwort, 200, R"({"text":"Insert"})",
                   QStringLiteral("Antwort ohne translatedText")},
        Fehlerfall{"KeineVerbindung", Dienstart::geschlossen, 0, {}, QStringLiteral("Keine Verbindung zum Server")},
        Fehlerfall{"KeineAntwort", Dienstart::schweigt, 0, {}, QStringLiteral("Zeitüberschreitung nach 0,3 Sekunden")},
        // The key would travel in plain text: nothing is sent.
        Fehlerfall{"SchluesselNurUeberHttps", Dienstart::klartext_mit_schluessel, 200, R"({"translatedText":"Insert"})",
                   QStringLiteral("Schlüssel wird nur über https gesendet")}),
    [](const auto& info) { return std::string(info.param.name); });

// Chooses the CA file given to the client: that of the usual test server, none, or that of the
// other server.
enum class Ca { Test, Keine, Fremd };

struct Tlsfall {
  const char* name;
  bool fremder_server;  // its certificate comes from the other CA
  Ca ca_datei;
  // Empty when the connection must be refused; the expected log and the number of requests follow
  // from it.
  std::optional<QString> uebersetzung;
};
void PrintTo(const Tlsfall& fall, std::ostream* os) { *os << fall.name; }

class Http_Uebersetzer_Https : public ::testing::TestWithParam<Tlsfall> {};

// Over HTTPS the service is trusted through the installation's CA file alone.
TEST_P(Http_Uebersetzer_Https, VertrautDerCaDateiDerInstallation) {
  const Tlsfall& f = GetParam();
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  // Each case has its own path, so the request count at the end contains no requests from other
  // cases.
  const QString pfad = QStringLiteral("/antwort/uebersetzung-") + QString::fromLatin1(f.name);
  ASSERT_TRUE(QDir().mkpath(server.web_ordner + pfad));
  // The translator appends /translate to the configured address, so the answer is stored under
  // exactly that file name.
  Datei_Schreiben(server.web_ordner + pfad + QStringLiteral("/translate"),
                  R"({"translatedText":"Insert the correct verb form in the present tense. "})");
  // Ca::Keine results in an empty path, with which the client must refuse the test server.
  const QString ca = f.ca_datei == Ca::Test    ? server.ca_datei
                     : f.ca_datei == Ca::Fremd ? server.fremd_ca_datei
                                               : QString();
  Log_Mitschnitt protokoll;
  Http_Client http{ca};
  // The default key is sent along here, as the address is an https one.
  Http_Uebersetzer uebersetzer(Einstellungen((f.fremder_server ? server.fremd_basis : server.basis) + pfad), http);

  EXPECT_EQ(Uebersetzen(uebersetzer), f.uebersetzung);
  EXPECT_EQ(
      protokoll.Zeilen(),
      f.uebersetzung
          ? QStringList()
          : QStringList{QStringLiteral("Übersetzung - Fehler: Das Zertifikat des Servers ist nicht vertrauenswürdig")});
  // Only a trusted connection carries the request (and its key) to the server.
  EXPECT_EQ(server.Abrufe(pfad), f.uebersetzung ? 1 : 0);
}

// The last two cases use the same server and differ only in the CA file. The success of the fourth
// shows that the refusal in the third is due to the CA file and not to the server.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Http_Uebersetzer_Https,
    ::testing::Values(Tlsfall{"MitCaDatei", false, Ca::Test,
                              QStringLiteral("Insert the correct verb form in the present tense. ")},
                      Tlsfall{"OhneCaDatei", false, Ca::Keine, std::nullopt},
                      Tlsfall{"ServerEinerAnderenCa", true, Ca::Test, std::nullopt},
                      Tlsfall{"CaDateiDesAnderenServers", true, Ca::Fremd,
                              QStringLiteral("Insert the correct verb form in the present tense. ")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
