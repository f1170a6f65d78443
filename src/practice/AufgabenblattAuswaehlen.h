#pragma once
#include <QString>
#include <QWidget>
#include <optional>
#include <variant>

class Beobachtbarer_Text;
class Datenbank;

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
};
