#pragma once
// Resampling a picture file with libvips (Lanczos3). Plain C++: the libvips
// headers clash with the Qt keywords and stay in the .cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgba_Bild {
  int breite = 0;
  int hoehe = 0;
  std::vector<std::uint8_t> punkte;  // RGBA, row by row
};

// The file resized to exactly breite × hoehe (the aspect ratio is not kept);
// nullopt when the file cannot be opened or read.
std::optional<Rgba_Bild> Bild_Skalieren(const std::string& pfad, int breite, int hoehe);
