#pragma once
// What the first screen does not need — sound, picture scaling, the chart,
// archives and signatures — lives in modules of its own (shared objects),
// loaded at its first use: their libraries then cost a start nothing.
#include <QString>
#include <QStringList>

// The function symbol of the module modul (its file name without ".so"),
// which is loaded once and stays loaded for the life of the process; nullptr
// when either cannot be found (logged once per module).
void* Modulfunktion(const char* modul, const char* symbol);

template <typename Funktion>
Funktion* Modulfunktion_Als(const char* modul, const char* symbol) {
  return reinterpret_cast<Funktion*>(Modulfunktion(modul, symbol));
}

// The folders searched, in order: module/ beside the program (the build
// tree), the installed module folder relative to the program's bin folder,
// then any added.
QStringList Modulordner();
// Tests run from folders of their own: they name the build's module folder.
void Modulordner_Hinzufuegen(const QString& ordner);
