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

// The kinds by their place in the table, for code that treats one of them apart.
enum class Blattart : std::size_t {
  Einsetzuebung,
  Zuordnungsuebung,
  Multiple_Choice,
  Klickuebung,
  Vokabel_Ansehuebung,
  Vokabel_Hoeruebung,
  Vokabel_Zuordnungsuebung,
  Vokabel_Artikeluebung,
  Vokabel_Silbenuebung,
  Vokabel_Einsetzuebung,
};
static_assert(static_cast<std::size_t>(Blattart::Vokabel_Einsetzuebung) + 1 == Aufgabenblattarten.size());

// The grammar kinds come first in the table; the vocabulary kinds follow
// from Vokabel_Ansehuebung on. The editor writes grammar sheets only.
inline constexpr std::size_t Grammatikarten = static_cast<std::size_t>(Blattart::Vokabel_Ansehuebung);

// The stored name of a kind.
inline QString Aufgabenblattart_Name(Blattart art) {
  return QString::fromUtf8(Aufgabenblattarten[static_cast<std::size_t>(art)].name);
}

// The code of a kind name; empty for a name outside the ten.
inline QString Aufgabenblattart_Code(const QString& name) {
  for (const auto& art : Aufgabenblattarten)
    if (name == QString::fromUtf8(art.name)) return QString::fromLatin1(art.code);
  return {};
}
