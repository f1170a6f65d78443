#pragma once
#include <QString>

struct Entpackergebnis {
  bool entpackt = false;
  QString Grund;  // German, for a message box; empty when unpacked
};

// Unpacks every entry of the ZIP archive into ziel, keeping relative paths
// and replacing files of the same name. The whole archive is refused, with
// nothing written, when one entry is absolute, holds "..", a backslash or a
// drive letter, or is a symbolic link or other special file.
Entpackergebnis Archiv_Entpacken(const QString& archiv, const QString& ziel);

// Whether an entry name stays below the folder it is unpacked into.
bool Eintragsname_Sicher(const QString& name);
