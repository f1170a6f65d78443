#pragma once
#include <QByteArray>
#include <QString>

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
