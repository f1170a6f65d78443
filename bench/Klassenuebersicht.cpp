// The class view on a school's share after a year: 1,000 pupils with 50
// uploads each. Klasse_Lesen (listing 50,000 names, choosing the newest,
// reading, checking and summing up 1,000 archives) against reading the same
// 1,000 archives' four members with libzip alone, on as many threads. Prints
//
//   ratio Klassenuebersicht <median of Klasse_Lesen / median of the reference>
//   sekunden Klassenuebersicht <median of Klasse_Lesen in seconds>
//
//   zendrabel_klassenbench [benchmark flags] DIARY.db...
//
// The diaries are exercise sets with history (from zendrabel_generator); the
// diary export's own code turns each into its four files, and every pupil's
// newest archive is packed from one of them under the pupil's own member
// names. The older uploads are hard links to it: they must never be opened.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "Median_Reporter.h"
#include "diary/kern/Tagebuch_Export.h"
#include "diary/kern/Tagebuch_Namen.h"
#include "diary/kern/Tagebuch_Zip.h"
#include "klasse/kern/Klassenstand.h"
#include "platform/Dialoge.h"
#include "platform/Module.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace fs = std::filesystem;

namespace {

constexpr int Schueler = 1000;
constexpr int Uploads_Je_Schueler = 50;

class Keine_Dialoge : public Dialoge {
public:
  void nachricht(Dialogart, const QString&, const QString& text) override {
    std::cerr << "zendrabel_klassenbench: Meldung: " << text.toStdString() << '\n';
  }
  bool frage(const QString&, const QString&) override { return true; }
  std::optional<QString> text_eingabe(const QString&, const QString&, const QString& vorgabe) override {
    return vorgabe;
  }
  std::optional<int> ganzzahl_eingabe(const QString&, const QString&, int vorgabe, int, int) override {
    return vorgabe;
  }
  std::optional<QString> ordner_waehlen(const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> speicherdatei_waehlen(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> passwort_eingabe(const QString&, const QString&) override { return std::nullopt; }
};

class Feste_Uhr : public Uhr {
public:
  QDateTime jetzt() const override { return zeit; }
  QDateTime zeit;
};

struct Klasse {
  fs::path ordner;
  QDateTime jetzt;
  std::vector<QString> neueste;  // paths of the archives the view has to read
  std::vector<std::array<QString, 4>> mitglieder;
};
Klasse* k = nullptr;

// The diary files of one exercise set, as the export writes them, and the
// newest run as "now".
std::array<QByteArray, 4> Tagebuch_Exportieren(const fs::path& satz, Feste_Uhr& uhr) {
  Einstellungstabelle einstellungen;
  Datenbank db(QString::fromStdString(satz.string()), einstellungen);
  if (!db.geoeffnet()) throw std::runtime_error("Übungsset nicht zu öffnen: " + satz.string());
  const auto log = db.Log_Lesen();
  if (!log || log->empty()) throw std::runtime_error("Übungsset ohne Läufe: " + satz.string());
  QString letzter;
  for (const Logeintrag& e : *log) letzter = std::max(letzter, e.Zeitpunkt);
  const QDateTime zeit = QDateTime::fromString(letzter, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!uhr.zeit.isValid() || zeit > uhr.zeit) uhr.zeit = zeit;
  std::array<QByteArray, 4> dateien;
  const Ergebnis<void> gelesen = Tagebuchdateien_Lesen(
      db, QStringLiteral("3.7.21"),
      [&](Tagebuchdatei datei, const QByteArray& inhalt) { dateien[static_cast<std::size_t>(datei)] = inhalt; });
  if (!gelesen) throw std::runtime_error("Tagebuch nicht lesbar: " + gelesen.fehler().Grund.toStdString());
  return dateien;
}

void Klasse_Anlegen(Klasse& klasse, const std::vector<std::array<QByteArray, 4>>& tagebuecher) {
  fs::create_directories(klasse.ordner);
  const QString ordner = QString::fromStdString(klasse.ordner.string());
  for (int i = 0; i < Schueler; ++i) {
    const QString kennung = QStringLiteral("Kind%1.Nachname_%2").arg(i).arg(i, 6, 10, QLatin1Char('0'));
    const Tagebuch_Dateinamen namen = Tagebuch_Dateinamen_Bilden(kennung, QStringLiteral("mathe.db"));
    const auto& dateien = tagebuecher[static_cast<std::size_t>(i) % tagebuecher.size()];
    std::vector<Zipeintrag> eintraege;
    const QStringList alle = namen.alle();
    for (std::size_t d = 0; d < 4; ++d) eintraege.push_back({alle[static_cast<qsizetype>(d)], dateien[d]});
    // Uploads an hour apart; the newest at "now".
    const auto name = [&](int upload) {
      return ordner + QLatin1Char('/') +
             Tagebuch_Archivname(kennung, QStringLiteral("mathe.db"),
                                 Zeitstempel(klasse.jetzt.addSecs(-3600 * upload)));
    };
    const QString neuestes = name(0);
    const Schreibergebnis geschrieben = Zip_Schreiben(neuestes, eintraege, klasse.jetzt);
    if (!geschrieben)
      throw std::runtime_error("Archiv nicht geschrieben: " + neuestes.toStdString() + ": " +
                               geschrieben.Grund.toStdString());
    for (int upload = 1; upload < Uploads_Je_Schueler; ++upload)
      fs::create_hard_link(neuestes.toStdString(), name(upload).toStdString());
    klasse.neueste.push_back(neuestes);
    klasse.mitglieder.push_back({alle[0], alle[1], alle[2], alle[3]});
  }
}

// The four members of one archive, read with libzip and nothing else; the
// rows of all but the runs' file.
qint64 Mitglieder_Lesen(const QString& pfad, const std::array<QString, 4>& namen) {
  int code = 0;
  zip_t* a = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &code);
  if (!a) return -1;
  qint64 zeilen = 0;
  for (std::size_t d = 0; d < namen.size(); ++d) {
    const QString& name = namen[d];
    zip_stat_t st;
    if (zip_stat(a, name.toUtf8().constData(), 0, &st) != 0) {
      zeilen = -1;
      break;
    }
    QByteArray inhalt(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    zip_file_t* f = zip_fopen_index(a, st.index, 0);
    const zip_int64_t n = f ? zip_fread(f, inhalt.data(), st.size) : -1;
    if (f) zip_fclose(f);
    if (n != static_cast<zip_int64_t>(st.size)) {
      zeilen = -1;
      break;
    }
    // The view checks the runs but keeps none: their rows are not compared.
    if (d != static_cast<std::size_t>(Tagebuchdatei::Details)) zeilen += inhalt.count("\r\n");
  }
  zip_discard(a);
  return zeilen;
}

// All rows of the 1,000 archives, read on as many threads as the view uses.
qint64 Referenz_Lesen() {
  std::atomic<std::size_t> naechstes{0};
  std::atomic<qint64> zeilen{0};
  const auto arbeit = [&] {
    for (std::size_t i; (i = naechstes.fetch_add(1)) < k->neueste.size();) {
      const qint64 z = Mitglieder_Lesen(k->neueste[i], k->mitglieder[i]);
      zeilen += z < 0 ? -1'000'000'000 : z;
    }
  };
  std::vector<std::thread> threads;
  const int anzahl = std::max(1, QThread::idealThreadCount());
  for (int t = 1; t < anzahl; ++t) threads.emplace_back(arbeit);
  arbeit();
  for (std::thread& t : threads) t.join();
  return zeilen;
}

qint64 Zeilen(const Klassenstand& stand) {
  qint64 zeilen = 0;
  for (const Schuelerstand& s : stand.Schueler)
    zeilen += static_cast<qint64>(s.Tagebuch.Tage.size()) + 2 + s.Tagebuch.Beantwortet;
  return zeilen;
}

void Klassenuebersicht(benchmark::State& state) {
  const QString ordner = QString::fromStdString(k->ordner.string());
  for (auto _ : state) {
    const Klassenstand stand = Klasse_Lesen(ordner, k->jetzt);
    benchmark::DoNotOptimize(stand.Schueler.data());
  }
}

// Listing and choosing alone, for the details: what the view does before it opens an archive.
void Klassenuebersicht_Auswahl(benchmark::State& state) {
  const QString ordner = QString::fromStdString(k->ordner.string());
  for (auto _ : state) {
    const Archivwahl wahl = Neueste_Waehlen(Archivordner_Auflisten(ordner).value_or(QStringList()));
    benchmark::DoNotOptimize(wahl.Neueste.data());
  }
}

void Klassenuebersicht_Referenz(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Referenz_Lesen());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> argumente{argv[0]};
  std::string wiederholungen = "--benchmark_repetitions=9";
  std::string mischen = "--benchmark_enable_random_interleaving=true";
  for (std::string* vorgabe : {&wiederholungen, &mischen}) argumente.push_back(vorgabe->data());
  for (int i = 1; i < argc; ++i) argumente.push_back(argv[i]);
  int anzahl = static_cast<int>(argumente.size());
  argumente.push_back(nullptr);
  benchmark::Initialize(&anzahl, argumente.data());
  if (anzahl < 2) {
    std::cerr << "Aufruf: " << argv[0] << " [Benchmark-Optionen] TAGEBUCH.db...\n";
    return 2;
  }
  // The class's archives are written by a module of the build tree.
  Modulordner_Hinzufuegen(QStringLiteral(ZENDRABEL_MODULORDNER));
  int qt_argc = 1;
  QCoreApplication app(qt_argc, argv);

  const fs::path arbeit = fs::temp_directory_path() / ("zendrabel-klassenbench-" + std::to_string(::getpid()));
  int ergebnis = 0;
  try {
    fs::create_directories(arbeit);
    // The store logs its openings; stdout carries only the result lines.
    Protokoll_Oeffnen(QString::fromStdString((arbeit / "zendrabel.log").string()));
    Feste_Uhr uhr;
    Keine_Dialoge dialoge;
    struct Seams_Einsetzen {
      Plattform vorher = plattform();
      ~Seams_Einsetzen() { plattform() = vorher; }
    } seams;
    plattform().uhr = &uhr;
    plattform().dialoge = &dialoge;

    // Copies: the store adds its indexes when it opens a file.
    std::vector<std::array<QByteArray, 4>> tagebuecher;
    for (int i = 1; i < anzahl; ++i) {
      const fs::path kopie = arbeit / ("tagebuch-" + std::to_string(i) + ".db");
      fs::copy_file(argumente[static_cast<std::size_t>(i)], kopie);
      tagebuecher.push_back(Tagebuch_Exportieren(kopie, uhr));
    }
    Klasse klasse;
    klasse.ordner = arbeit / "klasse";
    klasse.jetzt = uhr.zeit;
    Klasse_Anlegen(klasse, tagebuecher);
    k = &klasse;

    // Both sides read the same archives completely, or nothing is timed.
    const Klassenstand stand = Klasse_Lesen(QString::fromStdString(klasse.ordner.string()), klasse.jetzt);
    if (!stand.Probleme.empty())
      throw std::runtime_error("Problem: " + stand.Probleme.front().Archiv.toStdString() + ": " +
                               stand.Probleme.front().Grund.toStdString());
    if (stand.Schueler.size() != static_cast<std::size_t>(Schueler))
      throw std::runtime_error("nicht alle Schüler gelesen");
    const qint64 referenz = Referenz_Lesen();
    if (Zeilen(stand) != referenz)
      throw std::runtime_error("Zeilen: " + std::to_string(Zeilen(stand)) + " gegen " + std::to_string(referenz));

    using Lauf = void (*)(benchmark::State&);
    // Process CPU time beside the real time: both sides work on several threads.
    for (const auto& [name, lauf] :
         {std::pair<const char*, Lauf>{"Klassenuebersicht", Klassenuebersicht},
          std::pair<const char*, Lauf>{"Klassenuebersicht_Referenz", Klassenuebersicht_Referenz},
          std::pair<const char*, Lauf>{"Klassenuebersicht_Auswahl", Klassenuebersicht_Auswahl}})
      benchmark::RegisterBenchmark(name, lauf)
          ->UseRealTime()
          ->MeasureProcessCPUTime()
          ->Iterations(1)
          ->ReportAggregatesOnly(true)
          ->Unit(benchmark::kMillisecond);
    Median_Reporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, meldung] : reporter.fehler)
      std::cerr << "zendrabel_klassenbench: " << name << ": " << meldung << '\n';
    const auto op = reporter.mediane.find("Klassenuebersicht");
    const auto re = reporter.mediane.find("Klassenuebersicht_Referenz");
    if (op != reporter.mediane.end() && re != reporter.mediane.end() && re->second > 0) {
      std::printf("ratio Klassenuebersicht %.2f\n", op->second / re->second);
      // The medians are in the benchmarks' unit, milliseconds.
      std::printf("sekunden Klassenuebersicht %.3f\n", op->second / 1000.0);
      if (op->second > 2000.0) std::cerr << "WARNUNG: Klassenuebersicht braucht mehr als 2 s\n";
    }
    std::fflush(stdout);
  } catch (const std::exception& fehler) {
    std::cerr << "zendrabel_klassenbench: " << fehler.what() << '\n';
    ergebnis = 1;
  }
  std::error_code egal;
  fs::remove_all(arbeit, egal);
  return ergebnis;
}
