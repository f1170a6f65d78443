#include <gtest/gtest.h>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Dateien.h"
#include "platform/Protokoll.h"
#include "support/Kleines_Dateisystem.h"
#include "support/Test_Ordner.h"

namespace {

// The log in a folder of its own while the object lives.
class Protokoll_Mitlesen {
public:
  Protokoll_Mitlesen() { EXPECT_TRUE(Protokoll_Oeffnen(ordner_.filePath(QStringLiteral("logging.log")))); }
  ~Protokoll_Mitlesen() {
    spdlog::drop_all();
    spdlog::set_default_logger(spdlog::stdout_color_mt("test"));
    spdlog::set_level(spdlog::level::warn);
  }
  QString text() const { return QString::fromUtf8(Datei_Lesen(ordner_.filePath(QStringLiteral("logging.log")))); }

private:
  QTemporaryDir ordner_;
};

QStringList Eintraege(const QString& ordner) {
  return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

struct Schreibfall {
  const char* name;
  const char* pfad;
  const char* vorher;  // nullptr: no file before; "/": a folder in its place
  bool geschrieben;
  const char* grund;
};

TEST(Datei_Schreiben_Atomar, GanzOderGarNicht) {
  const std::vector<Schreibfall> faelle = {
      {"neu", "Zendrabel.ini", nullptr, true, ""},
      {"ersetzt", "Zendrabel.ini", "[DEFAULT]\ndb_filename = alt.db\n\n", true, ""},
      {"ersetzt_laengere", "Zendrabel.ini", "[DEFAULT]\ndb_filename = ein viel längerer Name als der neue.db\n\n", true,
       ""},
      {"ordner_an_der_stelle", "Zendrabel.ini", "/", false, "An ihrer Stelle steht ein Ordner."},
      {"ordner_fehlt", "fehlt/Zendrabel.ini", nullptr, false, "Die Datei lässt sich nicht schreiben."},
  };
  const QByteArray neu = "[DEFAULT]\ndb_filename = neu.db\n\n";
  for (const Schreibfall& f : faelle) {
    SCOPED_TRACE(f.name);
    Test_Ordner ordner;
    Protokoll_Mitlesen log;
    const QString pfad = QString::fromLatin1(f.pfad);
    const bool ordner_vorher = f.vorher && QByteArray(f.vorher) == "/";
    if (ordner_vorher)
      QDir().mkdir(pfad);
    else if (f.vorher)
      Datei_Schreiben(pfad, f.vorher);
    const QStringList davor = Eintraege(ordner.pfad());

    const Schreibergebnis ergebnis = Datei_Schreiben_Atomar(pfad, neu);
    EXPECT_EQ(static_cast<bool>(ergebnis), f.geschrieben);
    EXPECT_EQ(ergebnis.Grund, QString::fromUtf8(f.grund));
    if (f.geschrieben) {
      EXPECT_EQ(Datei_Lesen(pfad), neu);
      EXPECT_EQ(Eintraege(ordner.pfad()), QStringList{QStringLiteral("Zendrabel.ini")});
      EXPECT_FALSE(log.text().contains(QStringLiteral("Datei schreiben - Fehler")));
    } else {
      EXPECT_EQ(QFileInfo(pfad).isDir(), ordner_vorher);
      EXPECT_EQ(Eintraege(ordner.pfad()), davor);  // no temporary file left behind
      EXPECT_TRUE(log.text().contains(QStringLiteral("Datei schreiben - Fehler, Datei: ") + pfad +
                                      QStringLiteral(", ") + QString::fromUtf8(f.grund)))
          << log.text().toStdString();
    }
  }
}

// A really full file system: the write fails at the first byte or, buffered,
// only when the buffer is flushed. Either way the old file stays.
TEST(Datei_Schreiben_Atomar, VolleFestplatteLaesstDieAlteDatei) {
  for (const qsizetype groesse : {qsizetype{40}, qsizetype{100000}}) {
    SCOPED_TRACE(groesse);
    Kleines_Dateisystem platte;
    if (!platte.eingehaengt()) GTEST_SKIP() << platte.grund().toStdString();
    Protokoll_Mitlesen log;
    const QByteArray alt = "[DEFAULT]\ndb_filename = klasse7.db\n\n";
    Datei_Schreiben(QStringLiteral("Zendrabel.ini"), alt);
    platte.Fuellen();

    const Schreibergebnis ergebnis = Datei_Schreiben_Atomar(QStringLiteral("Zendrabel.ini"), QByteArray(groesse, 'n'));
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(ergebnis.Grund, QStringLiteral("Der Datenträger ist voll."));
    EXPECT_EQ(Datei_Lesen(QStringLiteral("Zendrabel.ini")), alt);
    EXPECT_EQ(Eintraege(platte.pfad()), (QStringList{QStringLiteral("Fueller"), QStringLiteral("Zendrabel.ini")}));
    EXPECT_TRUE(
        log.text().contains(QStringLiteral("Datei schreiben - Fehler, Datei: Zendrabel.ini, Der Datenträger "
                                           "ist voll.")))
        << log.text().toStdString();
  }
}

// The pieces of a source, handed out as the buffer allows; stopping after
// "bis_stop" pieces when it is set.
class Stueckquelle {
public:
  Stueckquelle(std::vector<QByteArray> stuecke, int bis_stop = -1) : stuecke_(std::move(stuecke)), stop_(bis_stop) {}
  qint64 operator()(char* puffer, qint64 groesse) {
    if (naechstes_ == stop_) return -1;
    if (naechstes_ == static_cast<int>(stuecke_.size())) return 0;
    QByteArray& stueck = stuecke_[static_cast<size_t>(naechstes_)];
    const qint64 anzahl = std::min<qint64>(groesse, stueck.size());
    memcpy(puffer, stueck.constData(), static_cast<size_t>(anzahl));
    stueck.remove(0, anzahl);
    if (stueck.isEmpty()) ++naechstes_;
    return anzahl;
  }

private:
  std::vector<QByteArray> stuecke_;
  int stop_;
  int naechstes_ = 0;
};

struct Stueckfall {
  const char* name;
  std::vector<QByteArray> stuecke;
  int bis_stop;
  bool geschrieben;
};

TEST(Datei_Schreiben_Atomar, InStueckenGanzOderGarNicht) {
  // Larger than one buffer of the writer, so that it asks more than once.
  const QByteArray gross = QByteArray(3 << 20, 'g') + "ende";
  const std::vector<Stueckfall> faelle = {
      {"ein Stück", {"[DEFAULT]\n"}, -1, true},
      {"mehrere Stücke", {"a", gross, "b"}, -1, true},
      {"leer", {}, -1, true},
      {"Abbruch am Anfang", {"a", "b"}, 0, false},
      {"Abbruch nach großem Stück", {"a", gross, "b"}, 2, false},
  };
  for (const Stueckfall& f : faelle) {
    SCOPED_TRACE(f.name);
    Test_Ordner ordner;
    Datei_Schreiben(QStringLiteral("datei"), "alt");

    const Schreibergebnis ergebnis =
        Datei_Schreiben_Atomar(QStringLiteral("datei"), Datenquelle(Stueckquelle(f.stuecke, f.bis_stop)));
    EXPECT_EQ(static_cast<bool>(ergebnis), f.geschrieben);
    EXPECT_EQ(ergebnis.Grund, QString());
    QByteArray ganz;
    for (const QByteArray& stueck : f.stuecke) ganz += stueck;
    EXPECT_EQ(Datei_Lesen(QStringLiteral("datei")), f.geschrieben ? ganz : QByteArray("alt"));
    EXPECT_EQ(Eintraege(ordner.pfad()), QStringList{QStringLiteral("datei")});
  }
}

TEST(Datei_Schreiben_Atomar, InStueckenAufVollerFestplatteBleibtDieAlteDatei) {
  Kleines_Dateisystem platte;
  if (!platte.eingehaengt()) GTEST_SKIP() << platte.grund().toStdString();
  Datei_Schreiben(QStringLiteral("datei"), "alt");
  platte.Fuellen();

  const Schreibergebnis ergebnis =
      Datei_Schreiben_Atomar(QStringLiteral("datei"), Datenquelle(Stueckquelle({QByteArray(100000, 'n')})));
  EXPECT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.Grund, QStringLiteral("Der Datenträger ist voll."));
  EXPECT_EQ(Datei_Lesen(QStringLiteral("datei")), "alt");
  EXPECT_EQ(Eintraege(platte.pfad()), (QStringList{QStringLiteral("Fueller"), QStringLiteral("datei")}));
}

}  // namespace
