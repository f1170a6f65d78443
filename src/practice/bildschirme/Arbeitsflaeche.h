#pragma once
#include <QString>

class Beobachtbarer_Text;
class Datenbank;
class QFrame;

// What the screens of the practice flow need of the main window: the store,
// the single workspace frame, the menus and the two bars.
class Arbeitsflaeche {
public:
  virtual ~Arbeitsflaeche() = default;
  virtual Datenbank& DB() = 0;
  // Takes the current workspace frame away (it is gone from the main area at
  // once and deleted when control returns to the event loop).
  virtual void Arbeitsbereich_Aufraeumen() = 0;
  // A new, empty workspace frame with a vertical layout; erzeuger names the
  // creating operation.
  virtual QFrame* Arbeitsbereich_Erzeugen(const QString& erzeuger) = 0;
  virtual void Menues_Sperren() = 0;
  // All cascades, "Erstellen" only when Editiermodus is on.
  virtual void Menues_Freigeben() = 0;
  virtual Beobachtbarer_Text& Statusleiste() = 0;
  virtual Beobachtbarer_Text& Ergebnisleiste() = 0;
  virtual int Bildschirmbreite() const = 0;
  virtual int Bildschirmhoehe() const = 0;
  // Screens opened from the practice flow.
  virtual void Ueben_Aufgabenblatt_Waehlen() = 0;
  virtual void Statistik_Tagebuch() = 0;
  // Export and upload of the diary after a finished run, when it is due.
  virtual void Tagebuch_Upload_Nach_Lauf() = 0;
};
