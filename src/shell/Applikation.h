#pragma once
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/Beobachtbar.h"
#include "practice/bildschirme/Arbeitsflaeche.h"
#include "practice/bildschirme/AufgabenblattAuswaehlen.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "store/Datenbankgriff.h"
#include "store/Oeffnungsvorlauf.h"

class Einstellungen_Aendern;
class QAction;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The application controller: lays out and shows the main window, opens
// the store once the window is drawn, and owns every screen.
class Applikation : public QObject, public Arbeitsflaeche {
  Q_OBJECT
public:
  // The look-ahead, when given, serves the first opening of the store.
  explicit Applikation(QMainWindow& master, std::unique_ptr<Oeffnungsvorlauf> vorlauf = nullptr);
  ~Applikation() override;

  // The workspace and the bars (also for the screens of the practice flow).
  Datenbank& DB() override { return *DB_; }
  void Arbeitsbereich_Aufraeumen() override;
  QFrame* Arbeitsbereich_Erzeugen(const QString& erzeuger) override;
  void Menues_Sperren() override;
  void Menues_Freigeben() override;
  Beobachtbarer_Text& Statusleiste() override { return statusbartext; }
  Beobachtbarer_Text& Ergebnisleiste() override { return ergebnisbartext; }
  int Bildschirmbreite() const override { return screen_width; }
  int Bildschirmhoehe() const override { return screen_height; }

  // Screens and commands of the menus.
  void Ueben_Aufgabenblatt_Waehlen() override;
  void Statistik_Tagebuch() override;
  // Menu "Statistik".
  void Statistik_Verfuegbar();
  void Statistik_Lernfortschrittsstatistik();
  void Statistik_Nachlernen();
  void Tagebuch_Upload_Nach_Lauf() override;
  // Menu "Datei": the upload set-up and the upload with its status text.
  void Einrichtung_Tagebuchupload();
  void Tagebuch_uploaden();
  void Verlauf_Zuruecksetzen();
  void Lernpfad_Neu_Numerieren();
  // The sheet editor (menu "Erstellen", only with Editiermodus).
  void Erstellen_Aufgabenblatt();
  // The exercise-set update (menu "Erstellen"); the program ends after it.
  void Datenbank_Updaten();
  // The settings screen (menu "Datei").
  void Einstellungen_Aendern();
  // Menu "Hilfe".
  void Hilfe_Hilfe();
  void Hilfe_Programmupdate();
  void Hilfe_Info();

  QMenu* Menue(const QString& name) const;
  QMenuBar* menubar() const { return menubar_; }
  QWidget* bottombar() const { return bottombar_; }
  // Holds the workspace frame, scrolls.
  QWidget* Arbeitsbereich_Traeger() const { return Arbeitsbereich_Traeger_; }
  // The single workspace frame; nullptr while none stands.
  QFrame* Arbeitsbereich_Frame() const;
  Aufgabenblatt_Lauf& Lauf() { return Lauf_; }
  // A store has been made (it may have refused its file).
  bool Datenbank_Angelegt() const { return static_cast<bool>(DB_); }

signals:
  // The opening has run its course: the first screen stands, or the
  // program has been asked to end.
  void Oeffnung_Beendet();
  // The selection list of the opening has been drawn: what waits for the
  // first screen to stand may start now.
  void Erster_Bildschirm_Gezeichnet();

private:
  QMainWindow& master;
  QString Zendrabel_Version;
  int screen_width = 0;
  int screen_height = 0;
  QWidget* Hauptflaeche = nullptr;
  QWidget* Arbeitsbereich_Traeger_ = nullptr;
  QMenuBar* menubar_ = nullptr;
  QWidget* bottombar_ = nullptr;
  Beobachtbarer_Text statusbartext{QStringLiteral("Status: Start")};
  Beobachtbarer_Text ergebnisbartext;
  QPointer<QFrame> Arbeitsbereich_Frame_;
  std::unique_ptr<Oeffnungsvorlauf> vorlauf_;
  // Shared with the screens that keep the store: "OK" in the settings puts
  // a new store in its place, and they reach that one.
  Datenbankgriff DB_;
  Aufgabenblatt_Lauf Lauf_{*this};

  void Menues_Anlegen();
  void Leisten_Anlegen();
  // The opening after the window has been drawn, in this order: the
  // single-instance check, the waiting labels, once they are drawn the store,
  // then the first screen.
  void Oeffnung_Fortsetzen();
  void Oeffnung_Abschliessen();
  bool Einzelinstanz_Pruefen();
  // "Zendrabel <version> (<db_filename>)"
  void Titel_Setzen();
  // The settings screen's "OK" and "Neu": the store anew on db_filename.
  void Einstellungen_OK(::Einstellungen_Aendern& bildschirm);
  void Neue_Datenbank(const QString& name);
  QWidget* Wartemeldungen_Zeigen();
  void Datenbank_Oeffnen();
  void Auswahl_Verarbeiten(const Auswahlergebnis& ergebnis);
  // A selection screen on show computes its list again.
  void Auswahl_Neu_Bestimmen();

  QPointer<QLabel> wartemeldung1_;
  QPointer<QLabel> glob_Wartemeldung2_;
  QList<QMenu*> menues_;
  QMenu* erstellen_ = nullptr;
  QPointer<QObject> programmupdate_;
  QPointer<QObject> datenbankupdate_;
  // Export, then upload without showing the status (after a run, "Export Tagebuch").
  void Tagebuch_Exportieren_Und_Hochladen();
  int uploads_laufend_ = 0;  // still running; the busy cursor shows them
};
