#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "help/Update_Testhilfen.h"
#include "help/kern/Archiv_Entpacken.h"

namespace {

class Archiv_Entpacken_Test : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(QStringLiteral("Update"))); }
  // Writes the archive beside "Update" and unpacks it into "Update".
  Entpackergebnis Entpacken(const std::vector<Zipeintrag>& eintraege) {
    Datei_Schreiben(QStringLiteral("a.zip"), Zip_Erstellen(eintraege));
    return Archiv_Entpacken(QStringLiteral("a.zip"), QStringLiteral("Update"));
  }
  Test_Ordner ordner;
};

TEST_F(Archiv_Entpacken_Test, Entpackt_Mit_Relativen_Pfaden_Und_Ersetzt_Gleichnamige) {
  Datei_Schreiben(QStringLiteral("Update/alt.txt"), "bleibt");
  Datei_Schreiben(QStringLiteral("Update/programm"), "alte Fassung");
  const Entpackergebnis e = Entpacken({{QStringLiteral("programm"), "neue Fassung"},
                                       {QStringLiteral("leer/"), {}},
                                       {QStringLiteral("lib/plugins/a.so"), "AAA"},
                                       {QStringLiteral("Übung ä.txt"), "ü"},
                                       {QStringLiteral("./punkt.txt"), "."}});
  ASSERT_TRUE(e.entpackt) << e.Grund.toStdString();
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/programm")), "neue Fassung");
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/lib/plugins/a.so")), "AAA");
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/Übung ä.txt")), "ü");
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/alt.txt")), "bleibt");
  EXPECT_TRUE(QFileInfo(QStringLiteral("Update/leer")).isDir());
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/punkt.txt")), ".");
}

struct Boeser_Eintrag {
  const char* name;
  Zipeintrag eintrag;
};

TEST_F(Archiv_Entpacken_Test, Weist_Das_Ganze_Archiv_Bei_Einem_Unsicheren_Eintrag_Ab) {
  const std::vector<Boeser_Eintrag> faelle = {
      {"zip slip", {QStringLiteral("../ausserhalb.txt"), "x"}},
      {"zip slip tief", {QStringLiteral("lib/../../ausserhalb.txt"), "x"}},
      {"nur ..", {QStringLiteral(".."), "x"}},
      {"absolut", {QDir::current().absoluteFilePath(QStringLiteral("ausserhalb.txt")), "x"}},
      {"Backslash", {QStringLiteral("..\\ausserhalb.txt"), "x"}},
      {"Backslash ohne ..", {QStringLiteral("lib\\a.txt"), "x"}},
      {"Laufwerksbuchstabe", {QStringLiteral("C:/ausserhalb.txt"), "x"}},
      {"Laufwerk relativ", {QStringLiteral("C:ausserhalb.txt"), "x"}},
      {"symbolischer Verweis", {QStringLiteral("verweis"), "../ausserhalb.txt", true}},
      {"Verweis auf /etc", {QStringLiteral("lib/passwd"), "/etc/passwd", true}},
  };
  for (const Boeser_Eintrag& fall : faelle) {
    // Good entries before and after the bad one: none of them is written.
    const Entpackergebnis e =
        Entpacken({{QStringLiteral("gut1.txt"), "1"}, fall.eintrag, {QStringLiteral("gut2.txt"), "2"}});
    EXPECT_FALSE(e.entpackt) << fall.name;
    EXPECT_FALSE(e.Grund.isEmpty()) << fall.name;
    EXPECT_EQ(Dateien_Unter(QStringLiteral(".")), QStringList({QStringLiteral("Update"), QStringLiteral("a.zip")}))
        << fall.name;
  }
}

TEST_F(Archiv_Entpacken_Test, Schreibt_Nicht_Durch_Einen_Vorhandenen_Verweis_Hinaus) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("draussen")));
  ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath(QStringLiteral("draussen")), QStringLiteral("Update/lib")));
  const Entpackergebnis e = Entpacken({{QStringLiteral("lib/a.txt"), "x"}});
  EXPECT_FALSE(e.entpackt);
  EXPECT_TRUE(QDir(QStringLiteral("draussen")).isEmpty());
}

// Bytes that deflate cannot shrink, the same in every run.
QByteArray Ungepackt(qsizetype groesse) {
  QByteArray daten(groesse, Qt::Uninitialized);
  quint32 zustand = 12345;
  for (char& c : daten) {
    zustand = zustand * 1103515245u + 12345u;
    c = static_cast<char>(zustand >> 24);
  }
  return daten;
}

// An archive of one entry whose headers (local and central) give another
// unpacked size than its data have.
QByteArray Groesse_Gefaelscht(QByteArray zip, quint32 groesse) {
  const auto setzen = [&](qsizetype stelle) {
    for (int i = 0; i < 4; ++i) zip[stelle + i] = static_cast<char>((groesse >> (8 * i)) & 0xff);
  };
  const qsizetype lokal = zip.indexOf(QByteArray("PK\x03\x04", 4));
  const qsizetype zentral = zip.indexOf(QByteArray("PK\x01\x02", 4));
  EXPECT_EQ(lokal, 0);
  EXPECT_GT(zentral, 0);
  setzen(lokal + 22);
  setzen(zentral + 24);
  return zip;
}

struct Grenzfall {
  const char* name;
  QByteArray archiv;
  Entpackgrenzen grenzen;
  QString grund;  // empty: unpacked
};

Entpackgrenzen Grenzen(qint64 gesamt, qint64 verhaeltnis, qint64 ab) {
  Entpackgrenzen g;
  g.Gesamtgroesse = gesamt;
  g.Verhaeltnis = verhaeltnis;
  g.Verhaeltnis_Ab = ab;
  return g;
}

std::vector<Grenzfall> Grenzfaelle() {
  const QString zu_gross = QStringLiteral("Das Archiv ist entpackt größer als erlaubt.");
  const QByteArray nullen(1 << 20, '\0');
  const Zipeintrag gut{QStringLiteral("gut.txt"), "gut"};
  return {
      // A file of zeros packs about 1000 to 1.
      {"Bombe aus Nullen", Zip_Erstellen({gut, {QStringLiteral("lib/bombe"), nullen}}),
       Grenzen(64 << 20, 100, 64 << 10), QStringLiteral("Der Eintrag lib/bombe ist ungewöhnlich stark gepackt.")},
      {"Bombe, der Kopf nennt 10 Bytes", Groesse_Gefaelscht(Zip_Erstellen({{QStringLiteral("bombe"), nullen}}), 10),
       Grenzen(64 << 20, 100, 64 << 10), QStringLiteral("Der Eintrag bombe ist ungewöhnlich stark gepackt.")},
      {"zusammen zu groß",
       Zip_Erstellen({gut, {QStringLiteral("a"), Ungepackt(40 << 10)}, {QStringLiteral("b"), Ungepackt(40 << 10)}}),
       Grenzen(64 << 10, 100, 64 << 10), zu_gross},
      // Counted as the bytes come, whatever the headers say.
      {"der Kopf nennt 100 Bytes",
       Groesse_Gefaelscht(Zip_Erstellen({{QStringLiteral("a"), Ungepackt(200 << 10)}}), 100),
       Grenzen(64 << 10, 100, 64 << 10), zu_gross},
      {"der Kopf nennt mehr als erlaubt", Groesse_Gefaelscht(Zip_Erstellen({{QStringLiteral("a"), "klein"}}), 100000),
       Grenzen(64 << 10, 100, 64 << 10), zu_gross},
      {"genau an der Grenze",
       Zip_Erstellen({gut, {QStringLiteral("a"), Ungepackt((64 << 10) - 3)}}),
       Grenzen(64 << 10, 100, 64 << 10),
       {}},
      {"Leerzeichen unter der Schwelle des Verhältnisses",
       Zip_Erstellen({gut, {QStringLiteral("leer.txt"), QByteArray(60 << 10, ' ')}}),
       Grenzen(64 << 20, 100, 64 << 10),
       {}},
      {"Vorgaben: 1 MiB Nullen", Zip_Erstellen({gut, {QStringLiteral("nullen"), nullen}}), Entpackgrenzen{}, {}},
  };
}

TEST_F(Archiv_Entpacken_Test, Haelt_Die_Grenzen_Und_Laesst_Bei_Ablehnung_Nichts_Zurueck) {
  Datei_Schreiben(QStringLiteral("Update/a"), "bleibt");
  for (const Grenzfall& fall : Grenzfaelle()) {
    SCOPED_TRACE(fall.name);
    Datei_Schreiben(QStringLiteral("a.zip"), fall.archiv);
    const Entpackergebnis e = Archiv_Entpacken(QStringLiteral("a.zip"), QStringLiteral("Update"), fall.grenzen);
    EXPECT_EQ(e.entpackt, fall.grund.isEmpty());
    EXPECT_EQ(e.Grund.toStdString(), fall.grund.toStdString());
    if (!fall.grund.isEmpty()) {
      // Nothing of the archive, no half file, the old file as it was.
      EXPECT_EQ(Dateien_Unter(QStringLiteral("Update")), QStringList{QStringLiteral("a")});
      EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/a")), "bleibt");
      continue;
    }
    EXPECT_EQ(Datei_Lesen(QStringLiteral("Update/gut.txt")), "gut");
    ASSERT_TRUE(QDir(QStringLiteral("Update")).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Update")));
    Datei_Schreiben(QStringLiteral("Update/a"), "bleibt");
  }
}

TEST_F(Archiv_Entpacken_Test, Meldet_Ein_Unlesbares_Archiv) {
  for (const QByteArray& inhalt :
       {QByteArray("kein Archiv"), QByteArray(), Zip_Erstellen({{QStringLiteral("a"), "b"}}).left(30)}) {
    Datei_Schreiben(QStringLiteral("a.zip"), inhalt);
    const Entpackergebnis e = Archiv_Entpacken(QStringLiteral("a.zip"), QStringLiteral("Update"));
    EXPECT_FALSE(e.entpackt);
    EXPECT_EQ(e.Grund, QStringLiteral("Das Archiv ist nicht lesbar."));
    EXPECT_TRUE(QDir(QStringLiteral("Update")).isEmpty());
  }
  EXPECT_FALSE(Archiv_Entpacken(QStringLiteral("fehlt.zip"), QStringLiteral("Update")).entpackt);
}

}  // namespace
