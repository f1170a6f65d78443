#pragma once
#include <QWidget>
#include <memory>
#include <vector>

class Beobachtbarer_Bool;
enum class Einstellung;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The upload set-up: first name, last name and school code (each stored as
// typed when its field loses the focus), the two check boxes bound to their
// settings (saved at once), and "Speichern", "Abbrechen", "Nutzernamen
// löschen". Each of the three buttons ends the screen with verlassen().
class Einrichtung_Tagebuchupload : public QWidget {
  Q_OBJECT
public:
  explicit Einrichtung_Tagebuchupload(QWidget* eltern);
  QLineEdit* Vorname_Feld() const { return vorname_; }

signals:
  void verlassen();

protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
  QLineEdit* Feld(const QString& beschriftung, Einstellung einstellung, int zeile);
  QCheckBox* Kontrollkaestchen(const QString& text, Einstellung einstellung);
  QPushButton* Taste(const QString& text, const QString& name);
  void Speichern();
  void Nutzernamen_Loeschen();
  void Verlassen();

  class QGridLayout* gitter_;
  QLineEdit* vorname_ = nullptr;
  QLineEdit* nachname_ = nullptr;
  QLineEdit* schulcode_ = nullptr;
  std::vector<std::shared_ptr<Beobachtbarer_Bool>> gebunden_;
  bool verlassen_ = false;
};
