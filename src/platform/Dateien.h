#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// How writing a file went; Grund is German, for a message box.
struct [[nodiscard]] Schreibergebnis {
  bool geschrieben = true;
  QString Grund;
  explicit operator bool() const { return geschrieben; }
};

// Writes the file whole or not at all: the bytes go to a temporary file
// beside it, which replaces the old file only when every byte has reached
// it. A failure leaves the old file as it was and is logged.
Schreibergebnis Datei_Schreiben_Atomar(const QString& pfad, const QByteArray& inhalt);

// The same for bytes that come in pieces and are never whole in memory:
// quelle fills the buffer it is given and returns how many bytes it put
// there, 0 at the end, or -1 to stop. After a stop nothing is written and
// Grund is empty: the source knows why it stopped.
using Datenquelle = std::function<qint64(char* puffer, qint64 groesse)>;
Schreibergebnis Datei_Schreiben_Atomar(const QString& pfad, const Datenquelle& quelle);
