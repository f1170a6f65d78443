/*
 * Hands the archive work to an implementation object created by a function looked up in a module.
 * Without that object Packen drops its entry, and Schreiben logs and returns the failure, so the
 * result of Schreiben tells a caller whether the archive exists.
 */
#include "diary/kern/Tagebuch_Zip.h"

#include "platform/Module.h"
#include "platform/Protokoll.h"

Zip_Packer::Zip_Packer(std::size_t anzahl, const QDateTime& zeit) {
  using Erzeugen = Umsetzung*(std::size_t, qint64);
  if (auto* erzeugen = Modulfunktion_Als<Erzeugen>("zendrabel_zip", "zendrabel_zip_packer_erzeugen"))
    umsetzung_.reset(erzeugen(anzahl, zeit.toSecsSinceEpoch()));
}

Zip_Packer::~Zip_Packer() = default;

void Zip_Packer::Packen(std::size_t platz, Zipeintrag eintrag) {
  if (umsetzung_) umsetzung_->Packen(platz, std::move(eintrag));
}

Schreibergebnis Zip_Packer::Schreiben(const QString& pfad) {
  if (umsetzung_) return umsetzung_->Schreiben(pfad);
  Log(QStringLiteral("ZIP schreiben - Fehler: ") + pfad + QStringLiteral(": kein ZIP-Modul"));
  return {false, QStringLiteral("Das Archiv konnte nicht geschrieben werden.")};
}

Schreibergebnis Zip_Schreiben(const QString& pfad, const std::vector<Zipeintrag>& eintraege, const QDateTime& zeit) {
  Zip_Packer packer(eintraege.size(), zeit);
  // Each entry is copied into the packer, as the caller's list is const.
  for (std::size_t platz = 0; platz < eintraege.size(); ++platz) packer.Packen(platz, eintraege[platz]);
  return packer.Schreiben(pfad);
}
