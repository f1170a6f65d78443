#pragma once
#include <QWidget>

#include "diary/kern/Tagebuch.h"
#include "store/Datenbankgriff.h"

class QPushButton;
class QTreeWidget;

// The learning diary: the days (newest first), the runs of the selected
// day and the summary. Click, Up and Down choose the day.
class Tagebuch_Bildschirm : public QWidget {
  Q_OBJECT
public:
  Tagebuch_Bildschirm(Datenbankgriff db, int bildschirmbreite, int bildschirmhoehe, QWidget* eltern);

  QTreeWidget* Tage() const { return Treeview2; }
  QTreeWidget* Details() const { return Treeview3; }
  QTreeWidget* Zusammenfassung() const { return Treeview4; }
  QPushButton* Weiter_Knopf() const { return weiter_; }
  QPushButton* Export_Knopf() const { return export_; }

  // Refills the details for the selected day; a failure leaves them as they are.
  void BlattinhaltUpdaten_TB();

signals:
  void weiter();
  // "Export Tagebuch": export and upload are the owner's to run; the screen stays.
  void export_gewuenscht();

protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
  void OnClick_TB(const QPoint& stelle);
  void OnEntryDown_TB();
  void OnEntryUp_TB();
  void Tag_Waehlen(int zeile);

  Datenbankgriff db_;
  Tagebuch tb_;  // as read when the screen was made; nothing runs while it shows
  QTreeWidget* Treeview2;
  QTreeWidget* Treeview3;
  QTreeWidget* Treeview4;
  QPushButton* weiter_;
  QPushButton* export_;
};
