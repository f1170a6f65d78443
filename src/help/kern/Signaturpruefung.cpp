/*
 * Passes the signature check to a module function; if that cannot be had, the result is invalid
 * with a reason, so the caller refuses the file.
 */
#include "help/kern/Signaturpruefung.h"

#include "platform/Module.h"

Pruefergebnis Signatur_Pruefen(const QByteArray& daten, const QByteArray& signaturdatei,
                               const QString& oeffentlicher_schluessel) {
  using Pruefen = void(const QByteArray*, const QByteArray*, const QString*, Pruefergebnis*);
  auto* pruefen = Modulfunktion_Als<Pruefen>("zendrabel_signatur", "zendrabel_signatur_pruefen");
  if (!pruefen) return {false, QStringLiteral("Signaturprüfung nicht verfügbar")};
  // Counts as invalid until the module fills it in.
  Pruefergebnis ergebnis;
  pruefen(&daten, &signaturdatei, &oeffentlicher_schluessel, &ergebnis);
  return ergebnis;
}
