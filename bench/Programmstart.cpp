// Times launches of the program (offscreen) from the start until its log says
// the selection screen has been built: on the large synthetic exercise set
// against an empty folder. Prints "ratio Programmstart_gross_leer".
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

// One launch in ordner; seconds from the start to the built selection screen.
double Start(const fs::path& programm, const fs::path& ordner) {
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
  while (!Enthaelt(log, bisher, "Aufgabenblatt wählen - Ende")) {
    if (Uhr::now() > grenze) {
      ::kill(kind, SIGKILL);
      throw std::runtime_error("keine Auswahl nach 60 s in " + ordner.string());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const double sekunden = std::chrono::duration<double>(Uhr::now() - anfang).count();
  ::kill(kind, SIGTERM);
  int status = 0;
  ::waitpid(kind, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("Programm nicht geordnet beendet in " + ordner.string());
  return sekunden;
}

double Median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  return werte[werte.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: zendrabel_startbench PROGRAMM GROSSER_SATZ.db\n";
    return 2;
  }
  try {
    const fs::path programm = fs::absolute(argv[1]);
    const fs::path satz = fs::absolute(argv[2]);
    const fs::path wurzel = fs::temp_directory_path() / ("zendrabel-start-" + std::to_string(::getpid()));
    constexpr int Laeufe = 7;
    std::vector<double> leer, gross;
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
      leer.push_back(Start(programm, ordner_leer));
      gross.push_back(Start(programm, ordner_gross));
    }
    fs::remove_all(wurzel);
    std::cerr << "zendrabel_startbench: Median leer " << Median(leer) << " s, groß " << Median(gross) << " s\n";
    std::cout << "ratio Programmstart_gross_leer " << Median(gross) / Median(leer) << '\n';
  } catch (const std::exception& e) {
    std::cerr << "zendrabel_startbench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
