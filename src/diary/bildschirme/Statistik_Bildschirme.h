#pragma once
#include <QWidget>
#include <vector>

#include "diary/kern/Statistik.h"
#include "store/Datenbankgriff.h"

class QPushButton;
class QScrollArea;

// "Verfügbare Aufgaben": the overview text of the last opening and "Weiter".
class Verfuegbar_Bildschirm : public QWidget {
  Q_OBJECT
public:
  Verfuegbar_Bildschirm(const QString& Statistiktext, int bildschirmbreite, QWidget* eltern);
  QPushButton* Weiter_Knopf() const { return weiter_; }

signals:
  void weiter();

private:
  QPushButton* weiter_;
};

// "Lernfortschrittsstatistik": the progress text and, with a run log, the
// box-1 chart in a scrolling area, "Abbrechen" under them.
class Lernfortschritt_Bildschirm : public QWidget {
  Q_OBJECT
public:
  Lernfortschritt_Bildschirm(const Lernfortschritt& stand, const QDateTime& jetzt, int bildschirmbreite,
                             int bildschirmhoehe, QWidget* eltern);
  QPushButton* Abbrechen_Knopf() const { return abbrechen_; }
  QScrollArea* Rollflaeche() const { return rollflaeche_; }

signals:
  void abbrechen();

private:
  QPushButton* abbrechen_;
  QScrollArea* rollflaeche_;
};

// "Nachlernen": the re-learning summary; "Vokabeln nachlernen" sets back
// the candidates found on opening, "Abbrechen" leaves.
class Nachlernen_Bildschirm : public QWidget {
  Q_OBJECT
public:
  Nachlernen_Bildschirm(Datenbankgriff db, int bildschirmbreite, QWidget* eltern);
  QPushButton* Nachlernen_Knopf() const { return nachlernen_; }
  QPushButton* Abbrechen_Knopf() const { return abbrechen_; }

signals:
  // After the notice; the workspace is to be left empty.
  void fertig();
  void abbrechen();

private:
  void Vokabeln_Nachlernen_Ausfuehren();
  Datenbankgriff db_;
  std::vector<Nachlernkandidat> kandidaten_;
  QPushButton* nachlernen_;
  QPushButton* abbrechen_;
};
