#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "help/Archiv_Entpacken.h"
#include "help/Update_Testhilfen.h"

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
    const Entpackergebnis e = Entpacken({{QStringLiteral("gut1.txt"), "1"}, fall.eintrag, {QStringLiteral("gut2.txt"), "2"}});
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

TEST_F(Archiv_Entpacken_Test, Meldet_Ein_Unlesbares_Archiv) {
  for (const QByteArray& inhalt : {QByteArray("kein Archiv"), QByteArray(), Zip_Erstellen({{QStringLiteral("a"), "b"}}).left(30)}) {
    Datei_Schreiben(QStringLiteral("a.zip"), inhalt);
    const Entpackergebnis e = Archiv_Entpacken(QStringLiteral("a.zip"), QStringLiteral("Update"));
    EXPECT_FALSE(e.entpackt);
    EXPECT_EQ(e.Grund, QStringLiteral("Das Archiv ist nicht lesbar."));
    EXPECT_TRUE(QDir(QStringLiteral("Update")).isEmpty());
  }
  EXPECT_FALSE(Archiv_Entpacken(QStringLiteral("fehlt.zip"), QStringLiteral("Update")).entpackt);
}

}  // namespace
