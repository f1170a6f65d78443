// The module of the signature check: libsodium is loaded with the first
// program update, not at every start.
#include "help/kern/Signaturpruefung.h"

#include <sodium.h>

#include <QList>
#include <optional>

namespace {

constexpr qsizetype Schluessel_Id_Laenge = 8;

Pruefergebnis Ungueltig(const QString& grund) { return {false, grund}; }

// Gives nullopt for malformed text, but an empty array for empty text, so callers also check the
// size.
std::optional<QByteArray> Base64(const QByteArray& text) {
  const auto ergebnis = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!ergebnis) return std::nullopt;
  return ergebnis.decoded;
}

// Checks the form of key and signature file first, then the signature over the data, then the one
// over the comment. Each failure returns at once with its own reason; only passing all of them
// gives a valid result.
Pruefergebnis Pruefen(const QByteArray& daten, const QByteArray& signaturdatei,
                      const QString& oeffentlicher_schluessel) {
  // Repeated calls are fine: sodium_init() returns 1 when already initialised, and only a negative
  // value is a failure.
  if (sodium_init() < 0) return Ungueltig(QStringLiteral("libsodium nicht verfügbar"));

  // The key: the last line that is no comment ("untrusted comment: …" in a .pub file).
  QByteArray schluesselzeile;
  for (const QByteArray& zeile : oeffentlicher_schluessel.toUtf8().split('\n'))
    if (!zeile.trimmed().isEmpty() && !zeile.startsWith("untrusted comment:")) schluesselzeile = zeile.trimmed();
  const auto schluessel = Base64(schluesselzeile);
  // 42 bytes: 2 for "Ed", 8 for the key id, 32 for the key.
  if (!schluessel || schluessel->size() != 2 + Schluessel_Id_Laenge + crypto_sign_PUBLICKEYBYTES ||
      !schluessel->startsWith("Ed"))
    return Ungueltig(QStringLiteral("öffentlicher Schlüssel ungültig"));
  const QByteArray schluessel_id = schluessel->mid(2, Schluessel_Id_Laenge);
  // Points into schluessel's buffer, so schluessel must stay unchanged until the last
  // verification.
  const auto* pk = reinterpret_cast<const unsigned char*>(schluessel->constData() + 2 + Schluessel_Id_Laenge);

  QList<QByteArray> zeilen = signaturdatei.split('\n');
  // Needed for files with CRLF line ends: a leftover "\r" in the trusted comment would become part
  // of the verified bytes and make the check fail.
  for (QByteArray& z : zeilen)
    if (z.endsWith('\r')) z.chop(1);
  if (zeilen.size() < 4 || !zeilen[0].startsWith("untrusted comment:") || !zeilen[2].startsWith("trusted comment: "))
    return Ungueltig(QStringLiteral("Signaturdatei unvollständig"));
  const auto signatur = Base64(zeilen[1]);
  // 2 + 8 + 64 = 74 bytes, laid out like the key.
  if (!signatur || signatur->size() != 2 + Schluessel_Id_Laenge + crypto_sign_BYTES)
    return Ungueltig(QStringLiteral("Signatur unlesbar"));
  const QByteArray algorithmus = signatur->left(2);
  if (algorithmus != "ED" && algorithmus != "Ed") return Ungueltig(QStringLiteral("unbekanntes Signaturverfahren"));
  if (signatur->mid(2, Schluessel_Id_Laenge) != schluessel_id)
    return Ungueltig(QStringLiteral("Signatur mit einem anderen Schlüssel"));
  const QByteArray sig = signatur->mid(2 + Schluessel_Id_Laenge);
  const auto* sig_bytes = reinterpret_cast<const unsigned char*>(sig.constData());

  // Shares the data's buffer at first. For "ED", resize() detaches it, so daten stays whole as the
  // hash input and nachricht becomes the 64-byte hash; for "Ed" the data itself is verified.
  QByteArray nachricht = daten;
  if (algorithmus == "ED") {
    nachricht.resize(crypto_generichash_BYTES_MAX);
    crypto_generichash(reinterpret_cast<unsigned char*>(nachricht.data()), crypto_generichash_BYTES_MAX,
                       reinterpret_cast<const unsigned char*>(daten.constData()),
                       static_cast<unsigned long long>(daten.size()), nullptr, 0);
  }
  if (crypto_sign_verify_detached(sig_bytes, reinterpret_cast<const unsigned char*>(nachricht.constData()),
                                  static_cast<unsigned long long>(nachricht.size()), pk) != 0)
    return Ungueltig(QStringLiteral("Signatur passt nicht zur Datei"));

  // The trusted comment is signed together with the signature.
  const auto globale = Base64(zeilen[3]);
  // This signature stands alone, without algorithm or key id.
  if (!globale || globale->size() != crypto_sign_BYTES)
    return Ungueltig(QStringLiteral("Signatur des Kommentars unlesbar"));
  // sizeof counts the closing null, hence the - 1: 17 characters are cut off. The signed bytes are
  // the 64 of sig, without its 10-byte head, then the comment text; "trusted comment: v3" gives
  // 66.
  const QByteArray kommentar = sig + zeilen[2].mid(qsizetype(sizeof("trusted comment: ") - 1));
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(globale->constData()),
                                  reinterpret_cast<const unsigned char*>(kommentar.constData()),
                                  static_cast<unsigned long long>(kommentar.size()), pk) != 0)
    return Ungueltig(QStringLiteral("Kommentar verändert"));
  return {true, {}};
}

}  // namespace

// extern "C" keeps the name unmangled, as Signatur_Pruefen() looks it up by string. All pointers
// must be non-null.
extern "C" void zendrabel_signatur_pruefen(const QByteArray* daten, const QByteArray* signaturdatei,
                                           const QString* oeffentlicher_schluessel, Pruefergebnis* ergebnis) {
  *ergebnis = Pruefen(*daten, *signaturdatei, *oeffentlicher_schluessel);
}
