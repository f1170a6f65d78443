/*
 * Runs two password stores through the same callback interface. The test store must keep one
 * password for each pair of share and user, and the desktop's keyring must report an error when
 * its session bus is out of reach. Answers come through the event loop, so the tests collect them
 * in locals and wait before comparing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "klasse/kern/Passwortspeicher.h"
#include "support/Test_Passwortspeicher.h"

namespace {

TEST(Passwortspeicher, HaeltJeFreigabeUndBenutzerEinPasswort) {
  Test_Passwortspeicher speicher;
  const Freigabe a{QUrl(QStringLiteral("https://schule.example/dav/7b")), QStringLiteral("lehrer")};
  const Freigabe b{a.Adresse, QStringLiteral("lehrerin")};
  QObject kontext;
  QStringList gesehen;
  const auto lesen = [&](const Freigabe& f) {
    speicher.Lesen(f, &kontext, [&](const Passwortantwort& antwort) {
      gesehen << (antwort.Passwort ? *antwort.Passwort : QStringLiteral("-"));
    });
  };
  speicher.Schreiben(a, QStringLiteral("eins"), &kontext, [](const QString&) {});
  speicher.Schreiben(b, QStringLiteral("zwei"), &kontext, [](const QString&) {});
  // Differs from a's address only by the trailing slash and must still find "eins".
  lesen({QUrl(QStringLiteral("https://schule.example/dav/7b/")), a.Benutzer});
  lesen(b);
  // Deleted between two reads of a: the earlier one still yields "eins", the later one "-".
  speicher.Loeschen(a, &kontext, [](const QString&) {});
  lesen(a);
  // The event loop has not run yet, so an entry here would mean a callback ran inside its own
  // call.
  EXPECT_TRUE(gesehen.isEmpty()) << "Antwort vor dem Ende des Aufrufs";
  EXPECT_TRUE(QTest::qWaitFor([&] { return gesehen.size() == 3; }, 5000));
  EXPECT_EQ(gesehen, QStringList({"eins", "zwei", "-"}));
}

// Without a keyring the desktop's one says so, once, and keeps nothing elsewhere.
TEST(Schluesselbund, OhneDesktopSchluesselbundEinFehlerStattEinerAblage) {
  const QByteArray vorher = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  QTemporaryDir ordner;
  // Nothing listens at this path in the fresh folder, so connecting fails on a desktop with a
  // keyring too.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(ordner.filePath(QStringLiteral("kein-bus"))));
  Schluesselbund schluesselbund;
  const Freigabe f{QUrl(QStringLiteral("https://schule.example/dav/7b")), QStringLiteral("lehrer")};
  QObject kontext;
  int antworten = 0;
  QString fehler;
  schluesselbund.Schreiben(f, QStringLiteral("geheim-im-bund"), &kontext, [&](const QString& grund) {
    ++antworten;
    fehler = grund;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return antworten > 0; }, 30000));
  EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der Schlüsselbund des Desktops ist nicht erreichbar")))
      << fehler.toStdString();
  Passwortantwort gelesen;
  schluesselbund.Lesen(f, &kontext, [&](const Passwortantwort& a) {
    ++antworten;
    gelesen = a;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return antworten > 1; }, 30000));
  EXPECT_FALSE(gelesen.Passwort.has_value());
  EXPECT_FALSE(gelesen.Fehler.isEmpty());
  // Gives a surplus callback time to arrive; the count must stay at one for the write plus one for
  // the read.
  QTest::qWait(100);
  EXPECT_EQ(antworten, 2);
  qputenv("DBUS_SESSION_BUS_ADDRESS", vorher);
}

}  // namespace
