#pragma once
#include <QWidget>
#include <memory>
#include <vector>

class Beobachtbarer_Bool;
enum class Einstellung;
class QComboBox;
class QHBoxLayout;
class QLineEdit;

// The settings screen: the learning preferences of the settings map, the
// database to work on and the language of the translations. Every change
// is saved at once (check boxes and drop-downs when they change, number
// fields when they lose the focus). What needs the main window (menus,
// title, a new store) it asks for through its signals.
class Einstellungen_Aendern : public QWidget {
  Q_OBJECT
public:
  explicit Einstellungen_Aendern(QWidget* eltern);

  // Each number field's whole number into its setting, saved after each;
  // a field without one leaves its setting as it is.
  void Zahlenfelder_Uebernehmen();

  static const QStringList& Sprachen();

signals:
  void editiermodus_geaendert(bool an);
  // db_filename names another file now.
  void datenbank_gewaehlt();
  // "Neu": the name of the new database, ending in ".db".
  void neue_datenbank(const QString& name);
  void ok();
  void abbrechen();

private:
  void Kontrollkaestchen(int zeile, const QString& text, Einstellung einstellung);
  void Zahlenfeld(int zeile, const QString& text, Einstellung einstellung);
  void Datenbankzeile(int zeile);
  void Sprachzeile(int zeile);
  QHBoxLayout* Auswahlzeile(int zeile, const QString& text, QComboBox* liste);
  void Knopfzeile(int zeile);
  void Neu();
  bool Zahl_Uebernehmen(QLineEdit* feld);

  std::vector<std::shared_ptr<Beobachtbarer_Bool>> gebunden_;
  std::vector<QLineEdit*> zahlenfelder_;
};

// Saves all settings; a failure is shown ("Fehler") and logged.
void Einstellungen_Speichern_Melden();
