#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A request as the test server read it.
struct Http_Testanfrage {
  QByteArray methode;                 // "POST"
  QByteArray pfad;                    // "/translate"
  QMap<QByteArray, QByteArray> kopf;  // header names in lower case
  QByteArray inhalt;
};

struct Http_Testantwort {
  QByteArray daten;        // written as they are
  bool schliessen = true;  // false: the connection stays open (a server that never ends)
};

// A whole answer: status line, Content-Length, Connection: close, the extra
// header lines (each ending in \r\n) and the body.
inline Http_Testantwort Http_Antwort(int status, const QByteArray& inhalt, const QByteArray& kopfzeilen = {}) {
  return {"HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Length: " + QByteArray::number(inhalt.size()) +
          "\r\nConnection: close\r\n" + kopfzeilen + "\r\n" + inhalt};
}

// A canned HTTP/1.1 server on loopback: records every request and answers
// it with what the handler gives. With a TLS configuration it speaks https.
class Http_Testserver {
public:
  using Beantworter = std::function<Http_Testantwort(const Http_Testanfrage&)>;

  explicit Http_Testserver(Beantworter beantworter, std::optional<QSslConfiguration> tls = std::nullopt)
      : beantworter_(std::move(beantworter)) {
    // A second address of the same server, which a client takes for another
    // host; an address and not a name such as "localhost", which a minimal
    // system may not resolve.
    for (const char* adresse : {"127.0.0.1", "127.0.0.2"}) {
      std::unique_ptr<QTcpServer> server;
      if (tls) {
        auto ssl = std::make_unique<QSslServer>();
        ssl->setSslConfiguration(*tls);
        server = std::move(ssl);
      } else {
        server = std::make_unique<QTcpServer>();
      }
      EXPECT_TRUE(server->listen(QHostAddress(QString::fromLatin1(adresse)), 0));
      QTcpServer* s = server.get();
      QObject::connect(s, &QTcpServer::pendingConnectionAvailable, s, [this, s] {
        while (QTcpSocket* verbindung = s->nextPendingConnection()) {
          ++verbindungen;
          auto puffer = std::make_shared<QByteArray>();
          QObject::connect(verbindung, &QTcpSocket::readyRead, verbindung,
                           [this, verbindung, puffer] { Lesen(*verbindung, *puffer); });
          QObject::connect(verbindung, &QTcpSocket::disconnected, verbindung, [this, verbindung] {
            ++getrennt;
            verbindung->deleteLater();
          });
        }
      });
      (server_ ? zweiter_ : server_) = std::move(server);
    }
  }

  // "http://127.0.0.1:<port>" or "https://…"
  QString adresse() const { return Adresse(*server_, QStringLiteral("127.0.0.1")); }
  // The same server as another host: "http://127.0.0.2:<port>".
  QString andere_adresse() const { return Adresse(*zweiter_, QStringLiteral("127.0.0.2")); }

  std::vector<Http_Testanfrage> anfragen;
  int verbindungen = 0;
  int getrennt = 0;  // connections the client or the server closed

private:
  static QString Adresse(const QTcpServer& server, const QString& host) {
    return QStringLiteral("%1://%2:%3")
        .arg(qobject_cast<const QSslServer*>(&server) ? QStringLiteral("https") : QStringLiteral("http"), host)
        .arg(server.serverPort());
  }

  void Lesen(QTcpSocket& verbindung, QByteArray& puffer) {
    puffer += verbindung.readAll();
    for (;;) {
      const qsizetype kopfende = puffer.indexOf("\r\n\r\n");
      if (kopfende < 0) return;
      Http_Testanfrage anfrage;
      const QList<QByteArray> zeilen = puffer.left(kopfende).split('\n');
      const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
      anfrage.methode = erste.value(0);
      anfrage.pfad = erste.value(1);
      for (const QByteArray& zeile : zeilen.mid(1)) {
        const qsizetype doppelpunkt = zeile.indexOf(':');
        anfrage.kopf.insert(zeile.left(doppelpunkt).trimmed().toLower(), zeile.mid(doppelpunkt + 1).trimmed());
      }
      const qsizetype laenge = anfrage.kopf.value("content-length").toLongLong();
      if (puffer.size() < kopfende + 4 + laenge) return;
      anfrage.inhalt = puffer.mid(kopfende + 4, laenge);
      puffer.remove(0, kopfende + 4 + laenge);
      anfragen.push_back(anfrage);
      const Http_Testantwort antwort = beantworter_(anfrage);
      verbindung.write(antwort.daten);
      if (antwort.schliessen) {
        verbindung.disconnectFromHost();
        return;
      }
    }
  }

  Beantworter beantworter_;
  std::unique_ptr<QTcpServer> server_;
  std::unique_ptr<QTcpServer> zweiter_;
};

// A loopback address where nobody listens.
inline QString Geschlossene_Adresse() {
  QTcpServer frei;
  EXPECT_TRUE(frei.listen(QHostAddress::LocalHost, 0));
  return QStringLiteral("http://127.0.0.1:%1").arg(frei.serverPort());
}
