// Renews the README's screenshots: the program on a copy of the demo set,
// with three weeks of practice booked through the real run, each main screen
// saved as a PNG of the whole window.
//   zendrabel_bildschirmfotos DEMO-ORDNER ZIEL-ORDNER
#include <spdlog/spdlog.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "exercises/bildschirme/Grammatikrunner.h"
#include "klasse/Klassenbeispiel.h"
#include "klasse/bildschirme/Klassenfenster.h"
#include "klasse/kern/Passwortspeicher.h"
#include "oberflaeche/Schriften.h"
#include "platform/Module.h"
#include "platform/Plattform.h"
#include "platform/Uhr.h"
#include "practice/bildschirme/Aufgabenrunner.h"
#include "practice/kern/Programmwerte.h"
#include "shell/Applikation.h"
#include "shell/Hauptfenster.h"
#include "store/Aufgabenblattarten.h"
#include "store/Einstellungen.h"

namespace {

class Stellbare_Uhr : public Uhr {
public:
  QDateTime jetzt() const override { return zeit; }
  QDateTime zeit = QDateTime::currentDateTime();
};
Stellbare_Uhr uhr;

// Answers a task at once, right or wrong by the given rule, after a minute.
class Buchungsrunner : public Aufgabenrunner {
public:
  explicit Buchungsrunner(std::function<bool()> richtig) : richtig_(std::move(richtig)) {}
  void starten(Aufgabenblatt_Lauf& lauf, QFrame*) override {
    uhr.zeit = uhr.zeit.addSecs(55);
    lauf.Antwort_Buchen(richtig_());
    QMetaObject::invokeMethod(this, &Aufgabenrunner::weiter, Qt::QueuedConnection);
  }

private:
  std::function<bool()> richtig_;
};

void Ereignisse(int ms = 50) {
  QElapsedTimer uhrzeit;
  uhrzeit.start();
  do QApplication::processEvents(QEventLoop::AllEvents, 10);
  while (uhrzeit.elapsed() < ms);
}

bool Warten_Auf(const std::function<bool()>& bedingung, int ms = 20000) {
  QElapsedTimer uhrzeit;
  uhrzeit.start();
  while (!bedingung()) {
    if (uhrzeit.elapsed() > ms) return false;
    Ereignisse(10);
  }
  return true;
}

template <typename T>
T* Im_Arbeitsbereich(Applikation& app, const QString& name = {}) {
  return app.Arbeitsbereich_Frame() ? app.Arbeitsbereich_Frame()->findChild<T*>(name) : nullptr;
}

void Ausloesen(Applikation& app, const char* aktion) {
  if (auto* a = app.menubar()->findChild<QAction*>(QString::fromLatin1(aktion))) a->trigger();
  Ereignisse(300);
}

// Rowid_AB of the first sheet of the given kind, if the set has one.
std::optional<qint64> Blatt_Der_Art(Applikation& app, const QString& art) {
  const auto katalog = app.DB().ABL_Alle_Bestimmen();
  if (!katalog) return std::nullopt;
  for (auto it = katalog->ABL_D_Alle.cbegin(); it != katalog->ABL_D_Alle.cend(); ++it)
    if (it.value().Aufgabenart == art) return it.key();
  return std::nullopt;
}

// A whole run of the sheet with the booking runner, ended on its result screen.
bool Durchlaufen(Applikation& app, qint64 blatt) {
  app.Lauf().Aufgabenblatt_Abfragen(blatt);
  return Warten_Auf([&] { return Im_Arbeitsbereich<QPushButton>(app, QStringLiteral("Alle_Aufgabenblaetter")); });
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QApplication anwendung(argc, argv);
  spdlog::set_level(spdlog::level::warn);
  // The chart and the pictures come from modules of the build tree.
  Modulordner_Hinzufuegen(QStringLiteral(ZENDRABEL_MODULORDNER));
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: zendrabel_bildschirmfotos DEMO-ORDNER ZIEL-ORDNER\n");
    return 2;
  }
  const QDir demo(QString::fromLocal8Bit(argv[1]));
  const QDir ziel(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
  QTemporaryDir arbeit;
  for (const QFileInfo& teil : demo.entryInfoList({QStringLiteral("zendrabel-aufgaben.*")})) {
    if (teil.isDir()) {
      QDir(arbeit.path()).mkpath(teil.fileName());
      for (const QFileInfo& datei : QDir(teil.filePath()).entryInfoList(QDir::Files))
        QFile::copy(datei.filePath(), arbeit.filePath(teil.fileName() + QLatin1Char('/') + datei.fileName()));
    } else {
      QFile::copy(teil.filePath(), arbeit.filePath(teil.fileName()));
    }
  }
  QDir::setCurrent(arbeit.path());
  plattform().uhr = &uhr;
  Schriften_Erzeugen();
  programmwerte().config.db_filename = QStringLiteral("zendrabel-aufgaben.db");

  Hauptfenster master;
  master.resize(1366, 768);
  Applikation app(master);
  bool geoeffnet = false;
  QObject::connect(&app, &Applikation::Oeffnung_Beendet, [&geoeffnet] { geoeffnet = true; });
  if (!Warten_Auf([&geoeffnet] { return geoeffnet; })) return 1;
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Editiermodus"), true);
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Schnellhochstufung"), false);
  app.Menues_Freigeben();

  // Three weeks of practice, most days one or two sheets, four of five right.
  const QDateTime heute = QDateTime(QDate::currentDate(), QTime(17, 0));
  int zaehler = 0;
  const auto richtig = [&zaehler] { return ++zaehler % 5 != 0; };
  const auto katalog = app.DB().ABL_Alle_Bestimmen();
  if (!katalog || katalog->ABL_D_Alle.isEmpty()) return 1;
  for (const auto& art : Aufgabenblattarten)
    app.Lauf().Runner_Registrieren(QString::fromUtf8(art.name),
                                   [richtig] { return std::make_unique<Buchungsrunner>(richtig); });
  const QList<qint64> blaetter = katalog->ABL_D_Alle.keys();
  int naechstes = 0;
  for (int tag = 21; tag >= 1; --tag) {
    if (tag % 7 == 3) continue;  // a day off now and then
    uhr.zeit = heute.addDays(-tag).addSecs(-(tag % 4) * 1800);
    for (int lauf = 0; lauf < 1 + tag % 2; ++lauf) {
      if (!Durchlaufen(app, blaetter[naechstes++ % blaetter.size()])) return 1;
      Im_Arbeitsbereich<QPushButton>(app, QStringLiteral("Alle_Aufgabenblaetter"))->click();
      Ereignisse();
    }
  }
  uhr.zeit = heute;

  const auto foto = [&](const char* name) {
    Ereignisse(400);
    const QString datei = ziel.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!master.grab().save(datei)) std::fprintf(stderr, "nicht gespeichert: %s\n", qPrintable(datei));
  };

  // The result screen of a run today.
  if (!Durchlaufen(app, blaetter.front())) return 1;
  foto("ergebnis");
  Im_Arbeitsbereich<QPushButton>(app, QStringLiteral("Alle_Aufgabenblaetter"))->click();
  Ereignisse();
  foto("auswahl");

  // One exercise of each family with the real screens.
  Grammatikrunner_Registrieren(app.Lauf());
  for (const auto& [art, name] :
       {std::pair{"E", "grammatik"}, std::pair{"VH", "vokabeln-hoeren"}, std::pair{"VA", "vokabeln-ansehen"}}) {
    if (const auto blatt = Blatt_Der_Art(app, QString::fromLatin1(art))) {
      app.Lauf().Aufgabenblatt_Abfragen(*blatt);
      Ereignisse(800);
      foto(name);
      app.Lauf().Aufgabenblatt_beenden();
      Ereignisse();
    }
  }

  Ausloesen(app, "Aktion_Lernfortschrittsstatistik");
  // The chart below the text is what the picture is for.
  if (auto* bereich = Im_Arbeitsbereich<QScrollArea>(app))
    bereich->verticalScrollBar()->setValue(bereich->verticalScrollBar()->maximum());
  foto("statistik");
  Ausloesen(app, "Aktion_Tagebuch");
  foto("tagebuch");
  Ausloesen(app, "Aktion_Aufgabenblatt");
  foto("editor");

  // The teachers' class view on the class its screen tests use.
  uhr.zeit = Klassenzeit;
  QSettings klasseneinstellungen(arbeit.filePath(QStringLiteral("klasse.ini")), QSettings::IniFormat);
  Schluesselbund schluesselbund;  // not asked: the source is a folder
  Klassenfenster klasse([](const QString&, const QDateTime&) { return Beispielklasse(); }, klasseneinstellungen,
                        schluesselbund);
  klasse.resize(1366, 768);
  klasse.show();
  bool gelesen = false;
  QObject::connect(&klasse, &Klassenfenster::gelesen, [&gelesen] { gelesen = true; });
  klasse.Ordner_Oeffnen(arbeit.path());
  if (!Warten_Auf([&gelesen] { return gelesen; })) return 1;
  Ereignisse(400);
  const QString klassenbild = ziel.filePath(QStringLiteral("klasse.png"));
  if (!klasse.grab().save(klassenbild)) std::fprintf(stderr, "nicht gespeichert: %s\n", qPrintable(klassenbild));
  return 0;
}
