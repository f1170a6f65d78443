/*
 * Puts a task's picture on screen and handles the two ways a task can fail to show. A picture that
 * cannot be had warns and ends the program, while an unreadable task text is booked and the run
 * moves on. Code that asks for a picture must test for null and stop building.
 */
#include "exercises/vocabulary/bildschirme/Vokabel_Anzeige.h"

#include <QLabel>
#include <QPixmap>

#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "oberflaeche/Runnerbausatz.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "practice/bildschirme/Aufgabenrunner.h"

void Bildfile_Fehlt(const QString& Bildpfad) {
  plattform().dialoge->warnung(QStringLiteral("Fehler"), QStringLiteral("Bildfile fehlt: ") + Bildpfad);
  plattform().ende->geordnet();
}

QLabel* Bild_Anzeigen(const QString& Bildpfad, QWidget* eltern) {
  QPixmap bild;
  // The reference is checked first, so load never gets a path that fails that check.
  if (!Verweis_Vorhanden(Bildpfad) || !bild.load(Bildpfad)) {
    Bildfile_Fehlt(Bildpfad);
    return nullptr;
  }
  QLabel* label = Label(QString(), QFont(), eltern, QStringLiteral("Bild"), QMargins(20, 0, 0, 0));
  label->setPixmap(bild);
  return label;
}

void Fehlerhafte_Aufgabe(Aufgabenrunner& runner, Aufgabenblatt_Lauf& lauf) {
  plattform().dialoge->fehler(QStringLiteral("Fehler"),
                              QStringLiteral("Fehlerhafte Aufgabe: ") + lauf.Aufgabe().A_D_Aufgabentext);
  // Booked wrong once; it does not come back, the other tasks go on.
  lauf.Aufgabe_Unbrauchbar();
  emit runner.weiter();  // queued by the run
}
