/*
 * Stands in for the main window with a real widget that holds one work frame at a time, and notes
 * menu locking, sheet selection and uploads in public members for tests to check. Creating a frame
 * clears away the previous one first. Its deletion is deferred, so the old object is gone only
 * after the events have been run.
 */
#pragma once
#include <QCoreApplication>
#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/Beobachtbar.h"
#include "practice/bildschirme/Arbeitsflaeche.h"

// The main window as the practice flow and the exercise screens see it.
class Test_Flaeche : public Arbeitsflaeche {
public:
  explicit Test_Flaeche(Datenbank& db) : db_(db) {
    hauptflaeche.resize(1280, 800);
    new QVBoxLayout(&hauptflaeche);
  }
  Datenbank& DB() override { return db_; }
  void Arbeitsbereich_Aufraeumen() override {
    if (!frame) return;
    frame->hide();
    frame->setParent(nullptr);
    // Deferred because the call may come from a widget inside this frame, whose handler is still
    // running.
    frame->deleteLater();
    frame = nullptr;
  }
  QFrame* Arbeitsbereich_Erzeugen(const QString&) override {
    Arbeitsbereich_Aufraeumen();
    frame = new QFrame(&hauptflaeche);
    new QVBoxLayout(frame);
    hauptflaeche.layout()->addWidget(frame);
    frame->show();
    return frame;
  }
  void Menues_Sperren() override { menues_frei = false; }
  void Menues_Freigeben() override { menues_frei = true; }
  Beobachtbarer_Text& Statusleiste() override { return status; }
  Beobachtbarer_Text& Ergebnisleiste() override { return ergebnis; }
  int Bildschirmbreite() const override { return bildschirmbreite; }
  int Bildschirmhoehe() const override { return 800; }
  void Ueben_Aufgabenblatt_Waehlen() override { ++auswahl; }
  void Statistik_Tagebuch() override {}
  void Tagebuch_Upload_Nach_Lauf() override { ++uploads; }

  QWidget hauptflaeche;
  // Becomes null by itself if the frame is deleted elsewhere, for instance along with
  // hauptflaeche.
  QPointer<QFrame> frame;
  int bildschirmbreite = 1280;
  Beobachtbarer_Text status, ergebnis;
  bool menues_frei = true;
  int auswahl = 0;
  int uploads = 0;

private:
  Datenbank& db_;
};

// Runs what the event loop has queued, deferred deletions included.
inline void Ereignisse_Abarbeiten() {
  for (int i = 0; i < 50; ++i) {
    QCoreApplication::processEvents();
    // processEvents alone does not deliver deferred deletions when no event loop is running. The
    // rounds repeat because a handler may queue further events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
