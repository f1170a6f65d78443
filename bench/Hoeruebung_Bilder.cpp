// Times what showing one listening task costs in pictures: four 1200 × 1200
// JPEG files, each read and resampled to 200 × 200 by the program's own code
// (Bild_Skalieren, Lanczos3) and made a displayable image, against libvips'
// own thumbnail of the same four files to the same size in the same run.
// Prints "ratio Hoeruebung_Bilder <median / median of the reference>".
//
//   zendrabel_bildbench [benchmark flags]
//
// The libvips headers come first: their glib part clashes with Qt's keywords.
#include <vips/vips8>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Median_Reporter.h"
#include "exercises/vocabulary/kern/Bildskalierung.h"
#include "platform/Module.h"

namespace fs = std::filesystem;

namespace {

constexpr int Seite = 200;
std::vector<std::string> dateien;

// Four different photos' worth of detail: coloured noise, smoothed a little,
// saved as JPEG of ordinary quality.
void Bilder_Schreiben(const fs::path& ordner) {
  for (int i = 0; i < 4; ++i) {
    vips::VImage rauschen = vips::VImage::gaussnoise(1200, 1200, vips::VImage::option()->set("sigma", 40.0 + 10 * i));
    vips::VImage bild = vips::VImage::bandjoin({rauschen, rauschen.rot90(), rauschen.flip(VIPS_DIRECTION_HORIZONTAL)})
                            .gaussblur(1.5)
                            .cast(VIPS_FORMAT_UCHAR);
    const fs::path datei = ordner / ("bild" + std::to_string(i) + ".jpg");
    bild.copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(datei.c_str(), vips::VImage::option()->set("Q", 85));
    dateien.push_back(datei.string());
  }
}

void Hoeruebung_Bilder(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& datei : dateien) {
      const auto bild = Bild_Skalieren(datei, Seite, Seite);
      if (!bild) {
        state.SkipWithError("Bild_Skalieren lehnt ab");
        return;
      }
      QImage anzeige = QImage(bild->punkte.data(), bild->breite, bild->hoehe, QImage::Format_RGBA8888).copy();
      benchmark::DoNotOptimize(anzeige.constBits());
    }
  }
}

void Hoeruebung_Bilder_Referenz(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& datei : dateien) {
      vips::VImage bild = vips::VImage::thumbnail(
          datei.c_str(), Seite, vips::VImage::option()->set("height", Seite)->set("size", VIPS_SIZE_FORCE));
      std::size_t groesse = 0;
      void* punkte = bild.write_to_memory(&groesse);
      benchmark::DoNotOptimize(punkte);
      g_free(punkte);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (VIPS_INIT(argv[0])) return 1;
  // The program's scaling is a module of the build tree.
  Modulordner_Hinzufuegen(QStringLiteral(ZENDRABEL_MODULORDNER));
  std::vector<char*> argumente{argv[0]};
  std::string wiederholungen = "--benchmark_repetitions=15";
  std::string mischen = "--benchmark_enable_random_interleaving=true";
  for (std::string* vorgabe : {&wiederholungen, &mischen}) argumente.push_back(vorgabe->data());
  for (int i = 1; i < argc; ++i) argumente.push_back(argv[i]);
  int anzahl = static_cast<int>(argumente.size());
  argumente.push_back(nullptr);
  benchmark::Initialize(&anzahl, argumente.data());

  const fs::path ordner = fs::temp_directory_path() / ("zendrabel-bildbench-" + std::to_string(::getpid()));
  int ergebnis = 0;
  try {
    fs::create_directories(ordner);
    Bilder_Schreiben(ordner);
    // libvips keeps decoded files in its operation cache: off, so that each
    // side reads its files every time, as the program does after a wrong click.
    vips_cache_set_max(0);
    using Lauf = void (*)(benchmark::State&);
    for (const auto& [name, lauf] :
         {std::pair<const char*, Lauf>{"Hoeruebung_Bilder", Hoeruebung_Bilder},
          std::pair<const char*, Lauf>{"Hoeruebung_Bilder_Referenz", Hoeruebung_Bilder_Referenz}})
      benchmark::RegisterBenchmark(name, lauf)
          ->UseRealTime()
          ->ReportAggregatesOnly(true)
          ->Unit(benchmark::kMillisecond);
    Median_Reporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, meldung] : reporter.fehler)
      std::cerr << "zendrabel_bildbench: " << name << ": " << meldung << '\n';
    const auto op = reporter.mediane.find("Hoeruebung_Bilder");
    const auto re = reporter.mediane.find("Hoeruebung_Bilder_Referenz");
    if (op != reporter.mediane.end() && re != reporter.mediane.end() && re->second > 0)
      std::printf("ratio Hoeruebung_Bilder %.2f\n", op->second / re->second);
    std::fflush(stdout);
  } catch (const std::exception& fehler) {
    std::cerr << "zendrabel_bildbench: " << fehler.what() << '\n';
    ergebnis = 1;
  }
  std::error_code egal;
  fs::remove_all(ordner, egal);
  return ergebnis;
}
