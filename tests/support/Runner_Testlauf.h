#pragma once
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "oberflaeche/Schriften.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "practice/bildschirme/Ergebnisanzeige.h"
#include "store/Datenbank.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

// A sheet run on a Test_Flaeche in a fresh folder, for the tests of the
// exercise screens: start it, find, click and press Return on its widgets,
// read back what it booked.
class Runner_Testlauf : public ::testing::Test {
protected:
  // What follows the start and every click or key. Some screens are tested
  // at the frame's first size and widen it only where a test says so.
  enum class Nachlauf { Auslegen, Nur_Ereignisse };

  explicit Runner_Testlauf(Nachlauf nachlauf = Nachlauf::Auslegen) : nachlauf_(nachlauf) {}

  void SetUp() override {
    Schriften_Erzeugen();
    t.Einstellung(QStringLiteral("Schnellhochstufung"), QStringLiteral("False"));
  }

  void Beispiel_Setzen(qint64 blatt, const QString& beispiel) {
    SQLite::Statement s(t.con(), "UPDATE Aufgabenblaetter SET Beispiel = ? WHERE Rowid_AB = ?");
    s.bind(1, beispiel.toStdString());
    s.bind(2, static_cast<int64_t>(blatt));
    s.exec();
  }

  // Opens the store and runs the sheet; registrieren enters the runners into
  // the run (the real dispatch table, or a test's own runner).
  void Lauf_Starten(qint64 blatt, const std::function<void(Aufgabenblatt_Lauf&)>& registrieren) {
    db = t.Oeffnen();
    flaeche = std::make_unique<Test_Flaeche>(*db);
    flaeche->hauptflaeche.show();
    lauf = std::make_unique<Aufgabenblatt_Lauf>(*flaeche);
    registrieren(*lauf);
    lauf->Aufgabenblatt_Abfragen(blatt);
    Nachlaufen();
  }

  // The test's main area has no layout: the frame gets the size its content asks for.
  void Auslegen() {
    Ereignisse_Abarbeiten();
    if (flaeche->frame) flaeche->frame->adjustSize();
    Ereignisse_Abarbeiten();
  }

  template <typename T>
  T* Finde(const QString& name) {
    return flaeche->frame ? flaeche->frame->findChild<T*>(name) : nullptr;
  }
  bool Sichtbar(const char* name) {
    QWidget* w = Finde<QWidget>(QString::fromLatin1(name));
    return w && w->isVisibleTo(flaeche->frame);
  }
  QPoint Ort(QWidget* w) { return w->mapTo(flaeche->frame, QPoint()); }
  int X(QWidget* w) { return Ort(w).x(); }
  // The labels of a named row, joined.
  QString Text(const char* name) {
    QStringList teile;
    if (QWidget* w = Finde<QWidget>(QString::fromLatin1(name)))
      for (QLabel* l : w->findChildren<QLabel*>()) teile << l->text();
    return teile.join(QString());
  }

  void Klicken(const char* name) {
    QPushButton* knopf = Finde<QPushButton>(QString::fromLatin1(name));
    ASSERT_NE(knopf, nullptr) << name;
    knopf->click();
    Nachlaufen();
  }
  void Return(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_Return);
    Nachlaufen();
  }
  void Return(const char* name) {
    QWidget* w = Finde<QWidget>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    Return(w);
  }

  // The task log entry of the task under test.
  QString Logzeile() {
    return Wert(db->con(), "SELECT Inhalt FROM LogAufgaben WHERE Rowid_A = " + std::to_string(aufgabe));
  }
  bool Ergebnisbildschirm() { return flaeche->frame && flaeche->frame->findChild<Ergebnisanzeige*>(); }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  qint64 aufgabe = 0;
  std::unique_ptr<Datenbank> db;
  std::unique_ptr<Test_Flaeche> flaeche;
  std::unique_ptr<Aufgabenblatt_Lauf> lauf;

private:
  void Nachlaufen() {
    if (nachlauf_ == Nachlauf::Auslegen)
      Auslegen();
    else
      Ereignisse_Abarbeiten();
  }

  Nachlauf nachlauf_;
};
