#pragma once
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "store/Datenbankgriff.h"

class Beobachtbarer_Bool;
enum class Einstellung;
class Beobachtbarer_Text;
struct Laufzaehler;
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
  // zaehler: the counters of the run under way or the last one, for today's totals.
  AufgabenblattAuswaehlen(Datenbankgriff db, const Laufzaehler& zaehler, Beobachtbarer_Text& ergebnisbartext,
                          int screen_height, QWidget* eltern);
  // A started sheet is in the catalogue (in any learning year).
  bool Noch_angefangene_Aufgaben() const { return noch_angefangene_aufgaben_; }
  // The exercise set changed under the screen (a menu command): the
  // catalogue is computed again and the list redrawn.
  void Neu_Bestimmen();

signals:
  // The choice was made (OK, Return, double click); the screen is done.
  // reihenfolge: the sheet numbers in list order for "Nächstes Aufgabenblatt".
  void gewaehlt(const Auswahlergebnis& ergebnis, const QVariantList& reihenfolge);
  // The "Tagebuch" button: the diary screen replaces this one.
  void tagebuch_gewuenscht();

protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private slots:
  void BlattinhaltUpdaten();
  void choose();
  void Tagebuch_Oeffnen();

private:
  QCheckBox* Kontrollkaestchen(const QString& text, Einstellung einstellung, bool neu_zeichnen);
  void sortby(const QString& col, bool Richtung_wechseln);
  void Lernpfadposition_Setzen(QTreeWidgetItem* zeile);
  void Lernpfad_Umschalten();
  void Liste_Hoehe_Setzen(int zeilen);
  void Spaltenbreiten_Setzen(const std::vector<QStringList>& zeilen);
  void Katalog_Bestimmen();

  Datenbankgriff db_;
  const Laufzaehler& zaehler_;
  Beobachtbarer_Text& ergebnisbartext_;
  Katalog katalog_;
  // The column of the pupil's last heading click while the list stays sorted
  // by it: clicking it again turns the direction.
  QString geklickte_spalte_;
  // The choice rules ask for started sheets first.
  bool noch_angefangene_aufgaben_ = false;
  QTreeWidget* liste_ = nullptr;
  // Kept alive with the screen: the settings map may be replaced meanwhile.
  std::vector<std::shared_ptr<Beobachtbarer_Bool>> gebunden_;
  // The choice has been made; all further input is ignored.
  bool erledigt_ = false;
};
