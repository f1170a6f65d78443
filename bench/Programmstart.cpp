// Times launches of the program (offscreen) from the start until its log says
// the selection screen has been built: on the large synthetic exercise set
// against an empty folder, and against a bare Qt Widgets program (bench/
// Qt_Boden.cpp) until its own mark. Prints "ratio Programmstart_gross_leer",
// "ratio Programmstart_Qt_Boden" and "ratio Speicher_Qt_Boden" (peak resident
// memory, VmHWM, read at the mark of the same launches).
//
// Each folder is started once untimed first (the first start of a set adds
// the store's indexes). After the mark the program is asked to end (SIGTERM)
// and must end in order; that part is not timed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

namespace {

// Whether the file holds the text after its first ab bytes (the log is appended to).
bool Enthaelt(const fs::path& datei, std::uintmax_t ab, const std::string& text) {
  std::ifstream ein(datei, std::ios::binary);
  ein.seekg(static_cast<std::streamoff>(ab));
  const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  return inhalt.find(text) != std::string::npos;
}

struct Messung {
  double sekunden = 0;   // from the start to the mark
  double spitze_mb = 0;  // VmHWM at the mark
};

// The peak resident memory of a running process so far, in MB.
double Spitzenspeicher(pid_t prozess) {
  std::ifstream status("/proc/" + std::to_string(prozess) + "/status");
  for (std::string zeile; std::getline(status, zeile);)
    if (zeile.rfind("VmHWM:", 0) == 0) return std::stod(zeile.substr(6)) / 1024.0;
  throw std::runtime_error("kein VmHWM für Prozess " + std::to_string(prozess));
}

// One launch in ordner until the log there holds marke.
Messung Start(const fs::path& programm, const fs::path& ordner,
              const std::string& marke = "Aufgabenblatt wählen - Ende") {
  const fs::path log = ordner / "logging.log";
  const std::uintmax_t bisher = fs::exists(log) ? fs::file_size(log) : 0;
  const auto anfang = Uhr::now();
  const pid_t kind = ::fork();
  if (kind < 0) throw std::runtime_error("fork");
  if (kind == 0) {
    if (::chdir(ordner.c_str()) != 0) ::_exit(127);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The platform plugins' chatter is no part of the measurement.
    if (std::FILE* nichts = std::fopen("/dev/null", "w")) {
      ::dup2(::fileno(nichts), 1);
      ::dup2(::fileno(nichts), 2);
    }
    ::execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto grenze = anfang + std::chrono::seconds(60);
  while (!Enthaelt(log, bisher, marke)) {
    if (Uhr::now() > grenze) {
      ::kill(kind, SIGKILL);
      throw std::runtime_error("keine Marke nach 60 s in " + ordner.string());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const Messung messung{std::chrono::duration<double>(Uhr::now() - anfang).count(), Spitzenspeicher(kind)};
  ::kill(kind, SIGTERM);
  int status = 0;
  ::waitpid(kind, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("Programm nicht geordnet beendet in " + ordner.string());
  return messung;
}

double Median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  return werte[werte.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "Aufruf: zendrabel_startbench PROGRAMM GROSSER_SATZ.db QT_BODEN\n";
    return 2;
  }
  try {
    const fs::path programm = fs::absolute(argv[1]);
    const fs::path satz = fs::absolute(argv[2]);
    const fs::path boden = fs::absolute(argv[3]);
    const fs::path wurzel = fs::temp_directory_path() / ("zendrabel-start-" + std::to_string(::getpid()));
    constexpr int Laeufe = 7;
    const std::string boden_marke = "Qt-Boden - Fenster gezeigt";
    std::vector<double> leer, gross, boden_zeit, gross_speicher, boden_speicher;
    const fs::path ordner_boden = wurzel / "boden";
    fs::create_directories(ordner_boden);
    Start(boden, ordner_boden, boden_marke);
    for (int i = 0; i < Laeufe; ++i) {
      // Alternating, so that a busy moment of the machine hits both alike.
      const fs::path ordner_leer = wurzel / ("leer" + std::to_string(i));
      const fs::path ordner_gross = wurzel / ("gross" + std::to_string(i));
      fs::create_directories(ordner_leer);
      fs::create_directories(ordner_gross);
      fs::copy_file(satz, ordner_gross / "zendrabel-aufgaben.db");
      // A first start adds the store's indexes and the settings, once in a
      // set's life; the pupil's starts are the later ones.
      Start(programm, ordner_gross);
      Start(programm, ordner_leer);
      leer.push_back(Start(programm, ordner_leer).sekunden);
      const Messung g = Start(programm, ordner_gross);
      const Messung b = Start(boden, ordner_boden, boden_marke);
      gross.push_back(g.sekunden);
      gross_speicher.push_back(g.spitze_mb);
      boden_zeit.push_back(b.sekunden);
      boden_speicher.push_back(b.spitze_mb);
    }
    fs::remove_all(wurzel);
    std::cerr << "zendrabel_startbench: Median leer " << Median(leer) << " s, groß " << Median(gross) << " s, Qt-Boden "
              << Median(boden_zeit) << " s; Spitzenspeicher groß " << Median(gross_speicher) << " MB, Qt-Boden "
              << Median(boden_speicher) << " MB\n";
    std::cout << "ratio Programmstart_gross_leer " << Median(gross) / Median(leer) << '\n';
    std::cout << "ratio Programmstart_Qt_Boden " << Median(gross) / Median(boden_zeit) << '\n';
    std::cout << "ratio Speicher_Qt_Boden " << Median(gross_speicher) / Median(boden_speicher) << '\n';
  } catch (const std::exception& e) {
    std::cerr << "zendrabel_startbench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
