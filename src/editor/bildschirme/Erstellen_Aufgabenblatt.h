#pragma once
#include <QWidget>

class Arbeitsflaeche;
struct Aufgabenblatt_erstellt;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Lines of the "Aufgaben:" field: 12 on a screen 720 pixels high, 18 more
// for every 304 pixels above, at least one.
int Aufgabenzeilen(int Bildschirmhoehe);

// The sheet editor: writes a grammar sheet in the authoring syntax, saves,
// loads and deletes sheets and keeps the topic areas.
class Erstellen_Aufgabenblatt : public QWidget {
  Q_OBJECT
public:
  Erstellen_Aufgabenblatt(Arbeitsflaeche& flaeche, QWidget* eltern);

  void Neues_Themengebiet();
  void Themengebiet_Loeschen();
  void Hilfe();
  void Vorlage_Einfuegen();
  void Speichern_Aufgabenblatt();
  void Laden_Aufgabenblatt();
  void Loeschen_Aufgabenblatt();
  void Abbrechen();

private:
  void Themengebiete_Lesen();
  void Laden_Mit_Nummer(const QString& nummer);
  // Asks before replacing a sheet and tells the outcome; false when nothing was stored.
  bool Blatt_Speichern(Aufgabenblatt_erstellt& satz);
  void Aufgabe_Markieren(int n);

  Arbeitsflaeche& flaeche_;
  QComboBox* themengebiet_ = nullptr;
  QLineEdit* hilfelink_ = nullptr;
  QLineEdit* blattnummer_ = nullptr;
  QLineEdit* jahrgang_ = nullptr;
  QComboBox* art_ = nullptr;
  QLineEdit* thema_ = nullptr;
  QPlainTextEdit* angabe_ = nullptr;
  QPlainTextEdit* beispiel_ = nullptr;
  QPlainTextEdit* aufgaben_ = nullptr;
};
