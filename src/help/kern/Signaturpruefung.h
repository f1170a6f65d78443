#pragma once
#include <QByteArray>
#include <QString>

struct Pruefergebnis {
  bool gueltig = false;
  QString Grund;  // why not, for the log; empty when valid
};

// Checks a detached minisign signature (the ".minisig" file) of daten
// against a minisign public key: the base64 line, or the whole ".pub" file.
// Accepts Ed25519 over the BLAKE2b-512 hash ("ED") and over the data itself
// ("Ed"); the key ids must match and the trusted comment's signature must hold.
Pruefergebnis Signatur_Pruefen(const QByteArray& daten, const QByteArray& signaturdatei,
                               const QString& oeffentlicher_schluessel);
