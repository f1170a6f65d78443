#include "platform/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <map>
#include <string>

#include "platform/Protokoll.h"

namespace {

// Pictures may be scaled on a worker while the GUI thread plays a sound.
QMutex sperre;
QStringList zusaetzliche_ordner;

// Loaded modules by name; nullptr for one that could not be loaded, so that
// it is tried and logged only once. Never unloaded (a sound backend keeps
// threads of its own running), so the table is never destroyed either.
std::map<std::string, QLibrary*>& geladene = *new std::map<std::string, QLibrary*>;

QStringList Ordnerliste() {
  QStringList ordner;
  if (QCoreApplication::instance()) {
    const QString programmordner = QCoreApplication::applicationDirPath();
    ordner << QDir::cleanPath(programmordner + QStringLiteral("/module"))
           << QDir::cleanPath(programmordner + QStringLiteral("/" ZENDRABEL_MODULE_INSTALLIERT));
  }
  return ordner + zusaetzliche_ordner;
}

QLibrary* Laden(const char* modul) {
  const QString datei = QString::fromUtf8(modul) + QStringLiteral(".so");
  QStringList gruende;
  for (const QString& ordner : Ordnerliste()) {
    const QString pfad = QDir(ordner).absoluteFilePath(datei);
    if (!QFileInfo::exists(pfad)) continue;
    auto* bibliothek = new QLibrary(pfad);
    if (bibliothek->load()) return bibliothek;
    gruende << bibliothek->errorString();
    delete bibliothek;
  }
  if (gruende.isEmpty()) gruende << QStringLiteral("nicht gefunden in ") + Ordnerliste().join(QStringLiteral(", "));
  Log(QStringLiteral("Modul laden - Fehler: ") + datei + QStringLiteral(": ") + gruende.join(QStringLiteral("; ")));
  return nullptr;
}

}  // namespace

QStringList Modulordner() {
  const QMutexLocker halten(&sperre);
  return Ordnerliste();
}

void Modulordner_Hinzufuegen(const QString& ordner) {
  const QMutexLocker halten(&sperre);
  zusaetzliche_ordner << ordner;
}

void* Modulfunktion(const char* modul, const char* symbol) {
  const QMutexLocker halten(&sperre);
  auto platz = geladene.find(modul);
  if (platz == geladene.end()) platz = geladene.emplace(modul, Laden(modul)).first;
  if (!platz->second) return nullptr;
  void* funktion = reinterpret_cast<void*>(platz->second->resolve(symbol));
  if (!funktion)
    Log(QStringLiteral("Modul laden - Fehler: ") + QString::fromUtf8(symbol) + QStringLiteral(" fehlt in ") +
        QString::fromUtf8(modul));
  return funktion;
}
