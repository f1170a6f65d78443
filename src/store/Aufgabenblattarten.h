#pragma once
#include <QString>
#include <array>

// The ten sheet kinds with the short codes the catalogue shows.
struct Aufgabenblattart {
  const char* name;  // as stored in Aufgabenblaetter.Aufgabenblattart (UTF-8)
  const char* code;
};

inline constexpr std::array<Aufgabenblattart, 10> Aufgabenblattarten = {{
    {"Einsetzübung", "E"},
    {"Zuordnungsübung", "Z"},
    {"Multiple Choice", "M"},
    {"Klickübung", "K"},
    {"Vokabel-Ansehübung", "VA"},
    {"Vokabel-Hörübung", "VH"},
    {"Vokabel-Zuordnungsübung", "VZ"},
    {"Vokabel-Artikelübung", "VG"},
    {"Vokabel-Silbenübung", "VS"},
    {"Vokabel-Einsetzübung", "VE"},
}};

// The code of a kind name; empty for a name outside the ten.
inline QString Aufgabenblattart_Code(const QString& name) {
  for (const auto& art : Aufgabenblattarten)
    if (name == QString::fromUtf8(art.name)) return QString::fromLatin1(art.code);
  return {};
}
