/*
 * Checks Signatur_Pruefen() against signatures made by the real minisign tool, with the key pairs
 * from Mit_Testschluesseln. One test expects genuine signatures to be accepted in both forms; the
 * other starts from a genuine signature, spoils one input per case and expects a refusal with a
 * reason. Because the unchanged inputs are known to pass, a refusal can be put down to that one
 * change.
 */
#include <gtest/gtest.h>

#include <QList>
#include <functional>

#include "help/Update_Testhilfen.h"
#include "help/kern/Signaturpruefung.h"

namespace {

// QByteArrayLiteral takes its length from the literal, so the zero byte does not end the data. One
// copy has 25 bytes, the whole 2500. Byte 100 is thus the 'P' that opens the fifth copy, and
// setting it to 'X' below is a real change.
const QByteArray Paket = QByteArrayLiteral("PK\x03\x04 ein Programmpaket \x00\xff").repeated(100);

// Replaces line nummer (from 0) of a signature file.
QByteArray Zeile_Ersetzen(const QByteArray& signatur, int nummer, const QByteArray& neu) {
  // The line break at the end gives an empty last part, which join() turns back into a line break,
  // so the other lines stay as they were. The line nummer has to exist.
  QList<QByteArray> zeilen = signatur.split('\n');
  zeilen[nummer] = neu;
  return zeilen.join('\n');
}

// Flips one bit of the decoded base64 line nummer at byte stelle.
QByteArray Bit_Kippen(const QByteArray& signatur, int nummer, int stelle) {
  QByteArray roh = QByteArray::fromBase64(signatur.split('\n')[nummer]);
  roh[stelle] = static_cast<char>(roh[stelle] ^ 0x01);
  return Zeile_Ersetzen(signatur, nummer, roh.toBase64());
}

class Signaturpruefung_Test : public Mit_Testschluesseln {};

TEST_F(Signaturpruefung_Test, Nimmt_Signaturen_Des_Werkzeugs_In_Beiden_Formen_An) {
  for (bool legacy : {false, true}) {
    const QByteArray signatur = schluessel->signieren(Paket, legacy);
    // The key as the base64 line alone, and as the whole .pub file.
    const QString datei = schluessel->oeffentlich();
    // The .pub file has a comment line before the key. Skipping empty parts drops the one after
    // the final line break, so last() is the base64 line.
    const QString zeile = datei.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last();
    for (const QString& s : {datei, zeile}) {
      const Pruefergebnis p = Signatur_Pruefen(Paket, signatur, s);
      EXPECT_TRUE(p.gueltig) << "legacy " << legacy << ": " << p.Grund.toStdString();
    }
  }
}

struct Faelschung {
  const char* name;
  // Gets copies of the three inputs by reference and may change them freely.
  std::function<void(QByteArray& daten, QByteArray& signatur, QString& schluessel)> aendern;
};

TEST_F(Signaturpruefung_Test, Weist_Veraenderte_Und_Fremde_Signaturen_Ab) {
  const std::vector<Faelschung> faelle = {
      {"ein Byte des Pakets verändert", [](QByteArray& d, QByteArray&, QString&) { d[100] = 'X'; }},
      {"Paket gekürzt", [](QByteArray& d, QByteArray&, QString&) { d.chop(1); }},
      {"fremder Schlüssel", [](QByteArray&, QByteArray&, QString& k) { k = fremd->oeffentlich(); }},
      {"vom fremden Schlüssel signiert", [](QByteArray& d, QByteArray& s, QString&) { s = fremd->signieren(d); }},
      {"vertrauenswürdiger Kommentar gefälscht",
       [](QByteArray&, QByteArray& s, QString&) { s = Zeile_Ersetzen(s, 2, "trusted comment: Zendrabel 9.9.9"); }},
      {"Signatur des Kommentars verändert", [](QByteArray&, QByteArray& s, QString&) { s = Bit_Kippen(s, 3, 5); }},
      {"Signaturbyte verändert", [](QByteArray&, QByteArray& s, QString&) { s = Bit_Kippen(s, 1, 30); }},
      // The key id is checked; with another id the signature is not for this key.
      {"Schlüsselnummer der Signatur verändert", [](QByteArray&, QByteArray& s, QString&) { s = Bit_Kippen(s, 1, 3); }},
      {"Verfahren unbekannt",
       [](QByteArray&, QByteArray& s, QString&) {
         QByteArray roh = QByteArray::fromBase64(s.split('\n')[1]);
         // The label of a prehashed signature is "ED", which becomes the unknown "EX".
         roh[1] = 'X';
         s = Zeile_Ersetzen(s, 1, roh.toBase64());
       }},
      // An "Ed" label on a prehashed signature: the data itself was not signed.
      {"Verfahren vertauscht",
       [](QByteArray&, QByteArray& s, QString&) {
         QByteArray roh = QByteArray::fromBase64(s.split('\n')[1]);
         // Turns "ED" into "Ed", the legacy label, so the signature is checked against the data
         // instead of its hash.
         roh[1] = 'd';
         s = Zeile_Ersetzen(s, 1, roh.toBase64());
       }},
      {"Signaturdatei leer", [](QByteArray&, QByteArray& s, QString&) { s.clear(); }},
      {"Signaturdatei ohne Kommentarzeilen", [](QByteArray&, QByteArray& s, QString&) { s = s.split('\n')[1]; }},
      {"Signatur kein Base64", [](QByteArray&, QByteArray& s, QString&) { s = Zeile_Ersetzen(s, 1, "%%%%"); }},
      {"Schlüssel leer", [](QByteArray&, QByteArray&, QString& k) { k.clear(); }},
      {"Schlüssel unlesbar", [](QByteArray&, QByteArray&, QString& k) { k = QStringLiteral("RWQ kein Schlüssel"); }},
  };
  // Signed once, before the loop, since each signature starts the external tool.
  const QByteArray echt = schluessel->signieren(Paket);
  for (const Faelschung& fall : faelle) {
    QByteArray daten = Paket;
    QByteArray signatur = echt;
    QString oeffentlich = schluessel->oeffentlich();
    fall.aendern(daten, signatur, oeffentlich);
    const Pruefergebnis p = Signatur_Pruefen(daten, signatur, oeffentlich);
    EXPECT_FALSE(p.gueltig) << fall.name;
    // A refusal without a reason counts as a failure too.
    EXPECT_FALSE(p.Grund.isEmpty()) << fall.name;
  }
}

}  // namespace
