#pragma once
// The templates of "Vorlage einfügen", one per grammar kind.
#include <QString>
#include <vector>

struct Vorlage {
  QString Aufgabenblattart;
  QString Thema;
  QString Angabe;
  QString Beispiel;
  QString Aufgaben;
};

const std::vector<Vorlage>& Vorlagen();
// The template of a kind; nullptr when it has none.
const Vorlage* Vorlage_Fuer(const QString& Aufgabenblattart);
