#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "platform/Http_Uebersetzer.h"
#include "platform/Installationseinstellungen.h"
#include "support/Test_Plattform.h"

namespace {

const QString Schluessel = QStringLiteral("geheim-4711");
const QString Angabe = QStringLiteral("Füge die richtige Verbform in der Gegenwart ein. ");

// Catches the log lines written while it lives.
class Protokollmitschnitt {
public:
  Protokollmitschnitt() : vorher_(spdlog::default_logger()) {
    auto logger = std::make_shared<spdlog::logger>("mitschnitt", senke_);
    logger->set_pattern("%v");
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~Protokollmitschnitt() { spdlog::set_default_logger(vorher_); }
  QStringList zeilen() const {
    QStringList zeilen;
    for (const std::string& zeile : senke_->last_formatted()) zeilen << QString::fromStdString(zeile).trimmed();
    return zeilen;
  }

private:
  std::shared_ptr<spdlog::logger> vorher_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> senke_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
};

struct Anfrage {
  QByteArray zeile;  // "POST /translate HTTP/1.1"
  QByteArray inhaltstyp;
  QByteArray inhalt;
};

// A translation service on loopback: one request per connection, answered
// with a fixed status and body, or never answered.
class Stubdienst {
public:
  Stubdienst(int status, QByteArray antwort, bool schweigen = false)
      : status_(status), antwort_(std::move(antwort)), schweigen_(schweigen) {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* verbindung = server_.nextPendingConnection()) {
        auto puffer = std::make_shared<QByteArray>();
        QObject::connect(verbindung, &QTcpSocket::readyRead, verbindung,
                         [this, verbindung, puffer] { Lesen(*verbindung, *puffer); });
      }
    });
  }
  QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  std::vector<Anfrage> anfragen;

private:
  void Lesen(QTcpSocket& verbindung, QByteArray& puffer) {
    puffer += verbindung.readAll();
    const qsizetype kopfende = puffer.indexOf("\r\n\r\n");
    if (kopfende < 0) return;
    Anfrage anfrage;
    qsizetype laenge = 0;
    const QList<QByteArray> zeilen = puffer.left(kopfende).split('\n');
    anfrage.zeile = zeilen.value(0).trimmed();
    for (const QByteArray& zeile : zeilen.mid(1)) {
      const qsizetype doppelpunkt = zeile.indexOf(':');
      const QByteArray name = zeile.left(doppelpunkt).trimmed().toLower();
      const QByteArray wert = zeile.mid(doppelpunkt + 1).trimmed();
      if (name == "content-length") laenge = wert.toLongLong();
      if (name == "content-type") anfrage.inhaltstyp = wert;
    }
    if (puffer.size() < kopfende + 4 + laenge) return;
    anfrage.inhalt = puffer.mid(kopfende + 4, laenge);
    anfragen.push_back(anfrage);
    if (schweigen_) return;
    verbindung.write("HTTP/1.1 " + QByteArray::number(status_) + " Status\r\nContent-Type: application/json\r\n" +
                     "Content-Length: " + QByteArray::number(antwort_.size()) + "\r\nConnection: close\r\n\r\n" +
                     antwort_);
    verbindung.disconnectFromHost();
  }

  QTcpServer server_;
  int status_;
  QByteArray antwort_;
  bool schweigen_;
};

Installationseinstellungen Einstellungen(const QString& dienst, const QString& schluessel = Schluessel) {
  Installationseinstellungen e;
  e.Uebersetzung_Dienst = dienst;
  e.Uebersetzung_Schluessel = schluessel;
  return e;
}

TEST(Http_Uebersetzer, SendetDieAngabeAlsJsonUndLiefertDieUebersetzung) {
  for (const QString& schluessel : {Schluessel, QString()}) {
    Stubdienst dienst(200, R"({"translatedText":"Insert the correct verb form in the present tense. "})");
    // A slash at the end of the configured address does not double.
    Http_Uebersetzer uebersetzer(Einstellungen(dienst.adresse() + QStringLiteral("/"), schluessel));

    EXPECT_EQ(uebersetzer.Uebersetzen(Angabe, QStringLiteral("de"), QStringLiteral("en")),
              std::optional<QString>(QStringLiteral("Insert the correct verb form in the present tense. ")));

    ASSERT_EQ(dienst.anfragen.size(), 1u);
    const Anfrage& a = dienst.anfragen.front();
    EXPECT_EQ(a.zeile, QByteArray("POST /translate HTTP/1.1"));
    EXPECT_EQ(a.inhaltstyp, QByteArray("application/json"));
    QJsonObject erwartet{{"q", Angabe}, {"source", "de"}, {"target", "en"}, {"format", "text"}};
    if (!schluessel.isEmpty()) erwartet.insert(QStringLiteral("api_key"), schluessel);
    EXPECT_EQ(QJsonDocument::fromJson(a.inhalt).object(), erwartet) << a.inhalt.toStdString();
  }
}

enum class Dienstart { kein_dienst, antwort, schweigt, geschlossen };

struct Fehlerfall {
  const char* name;
  Dienstart art;
  int status;
  QByteArray antwort;
  QString grund;  // the log line begins with it
};
void PrintTo(const Fehlerfall& fall, std::ostream* os) { *os << fall.name; }

class Http_Uebersetzer_Fehler : public ::testing::TestWithParam<Fehlerfall> {};

TEST_P(Http_Uebersetzer_Fehler, LiefertNichtsUndProtokolliertEineZeileOhneSchluessel) {
  const Fehlerfall& f = GetParam();
  std::optional<Stubdienst> dienst;
  QString adresse;
  if (f.art == Dienstart::antwort || f.art == Dienstart::schweigt) {
    dienst.emplace(f.status, f.antwort, f.art == Dienstart::schweigt);
    adresse = dienst->adresse();
  } else if (f.art == Dienstart::geschlossen) {
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost, 0));
    adresse = QStringLiteral("http://127.0.0.1:%1").arg(frei.serverPort());
  }
  Protokollmitschnitt protokoll;
  Http_Uebersetzer uebersetzer(Einstellungen(adresse), 300);

  EXPECT_EQ(uebersetzer.Uebersetzen(Angabe, QStringLiteral("de"), QStringLiteral("en")), std::nullopt);

  const QStringList zeilen = protokoll.zeilen();
  ASSERT_EQ(zeilen.size(), 1) << zeilen.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(zeilen.front().startsWith(QStringLiteral("Übersetzung - Fehler: ") + f.grund))
      << zeilen.front().toStdString();
  EXPECT_FALSE(zeilen.front().contains(Schluessel));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Http_Uebersetzer_Fehler,
    ::testing::Values(
        Fehlerfall{"KeinDienst", Dienstart::kein_dienst, 0, {}, QStringLiteral("kein Übersetzungsdienst eingerichtet")},
        Fehlerfall{"Status500", Dienstart::antwort, 500, R"({"error":"kaputt"})", QStringLiteral("HTTP-Status 500")},
        Fehlerfall{"KaputtesJson", Dienstart::antwort, 200, R"({"translatedText": "Ins)",
                   QStringLiteral("Antwort ist kein JSON-Objekt")},
        Fehlerfall{"OhneFeld", Dienstart::antwort, 200, R"({"text":"Insert"})",
                   QStringLiteral("Antwort ohne translatedText")},
        Fehlerfall{"KeineVerbindung", Dienstart::geschlossen, 0, {}, QStringLiteral("keine Verbindung: ")},
        Fehlerfall{"KeineAntwort", Dienstart::schweigt, 0, {}, QStringLiteral("keine Antwort nach 300 ms")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
