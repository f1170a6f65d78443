#pragma once
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class Beobachtbarer_Bool;
class Beobachtbarer_Text;
class Datenbank;
class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

// What the pupil chose: nothing, a refusal marker ("Aufgabenblatt orange",
// "Aufgabenblatt grün", "Aufgabenblatt weiß") or a sheet key.
using Auswahlergebnis = std::variant<std::monostate, QString, qint64>;

// The home screen: the coloured, sortable list of sheets.
class AufgabenblattAuswaehlen : public QWidget {
  Q_OBJECT
public:
  AufgabenblattAuswaehlen(Datenbank& db, Beobachtbarer_Text& ergebnisbartext, int screen_height,
                          QWidget* eltern);
signals:
  // The choice was made (OK, Return, double click); the screen is done.
  void gewaehlt(const Auswahlergebnis& ergebnis);
  // The "Tagebuch" button: the diary screen replaces this one.
  void tagebuch_gewuenscht();

protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private slots:
  void BlattinhaltUpdaten();
  void choose();
  void Tagebuch_Oeffnen();

private:
  QCheckBox* Kontrollkaestchen(const QString& text, const QString& einstellung, bool neu_zeichnen);
  void sortby(const QString& col, bool Richtung_wechseln);
  void Lernpfadposition_Setzen(QTreeWidgetItem* zeile);
  void Lernpfad_Umschalten();
  void Liste_Hoehe_Setzen(int zeilen);

  Datenbank& db_;
  Beobachtbarer_Text& ergebnisbartext_;
  QTreeWidget* liste_ = nullptr;
  // Kept alive with the screen: the settings map may be replaced meanwhile.
  std::vector<std::shared_ptr<Beobachtbarer_Bool>> gebunden_;
  // The choice has been made; all further input is ignored.
  bool erledigt_ = false;
};
