#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

// The nginx test server that CTest starts for tests registered with NGINX
// (tests/support/nginx/start): a WebDAV share under /public.php/webdav/, a
// read-only one under /klassenfreigabe/ (PROPFIND and GET, user and password)
// and plain files under / on loopback over HTTPS with a CA made at test time.
// Tests that serve files write them below web_ordner or klassen_ordner in a
// folder of their own.
struct Nginx_Testserver {
  QString basis;        // https://127.0.0.1:PORT, no trailing "/"
  QString fremd_basis;  // the same locations behind a certificate of another CA
  QString ca_datei;     // the CA that signed the server certificate of `basis`
  QString fremd_ca_datei;
  QString token;             // basic-auth user of the share, empty password
  QString zweites_token;     // a second user of the same share (another school)
  QString freigabe_ordner;   // what /public.php/webdav/ writes to
  QString web_ordner;        // what the server serves under "/" (GET), e.g. a download area
  QString zugriffe;          // the access log: one line per request
  QString klassen_ordner;    // what /klassenfreigabe/ lists and serves
  QString klassen_benutzer;  // its basic-auth user and password
  QString klassen_passwort;
  qint64 zugriffe_ab = 0;  // where this test's requests start in it (ctest may repeat a test)

  // The running server, or a test failure when the test was started without it.
  static Nginx_Testserver Lesen() {
    Nginx_Testserver server;
    const QString ordner = qEnvironmentVariable("ZENDRABEL_NGINX");
    QFile datei(ordner + QStringLiteral("/werte"));
    if (ordner.isEmpty() || !datei.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "Kein nginx-Testserver: die Tests laufen mit ctest (Fixture nginx).";
      return server;
    }
    QHash<QString, QString> werte;
    for (const QString& zeile : QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const auto gleich = zeile.indexOf(QLatin1Char('='));
      werte.insert(zeile.left(gleich), zeile.mid(gleich + 1));
    }
    server.basis = werte.value(QStringLiteral("basis"));
    server.fremd_basis = werte.value(QStringLiteral("fremd_basis"));
    server.ca_datei = werte.value(QStringLiteral("ca_datei"));
    server.fremd_ca_datei = werte.value(QStringLiteral("fremd_ca_datei"));
    server.token = werte.value(QStringLiteral("token"));
    server.zweites_token = werte.value(QStringLiteral("zweites_token"));
    server.freigabe_ordner = werte.value(QStringLiteral("freigabe_ordner"));
    server.web_ordner = werte.value(QStringLiteral("web_ordner"));
    server.zugriffe = werte.value(QStringLiteral("zugriffe"));
    server.klassen_ordner = werte.value(QStringLiteral("klassen_ordner"));
    server.klassen_benutzer = werte.value(QStringLiteral("klassen_benutzer"));
    server.klassen_passwort = werte.value(QStringLiteral("klassen_passwort"));
    server.zugriffe_ab = QFileInfo(server.zugriffe).size();
    return server;
  }

  // The access log's lines of this test's requests for a path that contains teil.
  QStringList Zugriffe(const QString& teil) const {
    QFile datei(zugriffe);
    if (!datei.open(QIODevice::ReadOnly) || !datei.seek(zugriffe_ab)) return {};
    return QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n')).filter(teil);
  }

  // How many of this test's requests asked for a path that contains teil.
  int Abrufe(const QString& teil) const { return static_cast<int>(Zugriffe(teil).size()); }

  // An empty folder of the running test's own below klassen_ordner (ctest
  // may repeat a test); its name, served under /klassenfreigabe/NAME, or ""
  // when it cannot be made.
  QString Leere_Klassenfreigabe() const {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromLatin1(info->test_suite_name()) + QLatin1Char('_') + QString::fromLatin1(info->name());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString ordner = klassen_ordner + QLatin1Char('/') + name;
    QDir(ordner).removeRecursively();
    return QDir().mkpath(ordner) ? name : QString();
  }
};
