#pragma once
#include <QDir>
#include <QString>

#include "support/Testdatenbank.h"

// A pupil's database and the newer published set in Update/, as the
// download leaves it. Old: sheet 1 with two worked tasks, two run log rows
// and three task log rows; sheet 2 with one task never answered and one
// run log row. New: the same sheets and tasks plus sheet 3; the task of
// sheet 2 comes first, so both tasks of sheet 1 have other keys than
// before; the new set has log rows of its own.
struct Update_Paar {
  static bool Ordner() { return QDir().mkpath(QStringLiteral("Update")); }

  explicit Update_Paar(const QString& name = QStringLiteral("aufgaben.db"))
      : ordner_da(Ordner()), alt(name), neu(QStringLiteral("Update/") + name) {
    // Fixtures need no durability; the merge's own connections keep theirs.
    alt.con().exec("PRAGMA synchronous = OFF");
    neu.con().exec("PRAGMA synchronous = OFF");
    alt.Blatt(1);
    alt.Blatt(2);
    a1 = alt.Aufgabe(1, 1, 2, QStringLiteral("2024-12-01 10:00:00"));
    a2 = alt.Aufgabe(1, 2, 5, QStringLiteral("2024-12-02 10:00:00"));
    a3 = alt.Aufgabe(2, 1);
    alt.Laufeintrag(1, QStringLiteral("2024-12-01 10:05:00"), QStringLiteral("2-1-1-01:00"));
    alt.Laufeintrag(2, QStringLiteral("2024-12-01 11:00:00"), QStringLiteral("1-0-0-00:10"));
    alt.Laufeintrag(1, QStringLiteral("2024-12-02 10:05:00"), QStringLiteral("2-1-1-00:50"));
    alt.Aufgabeneintrag(a1, QStringLiteral("2024-12-01 10:01:00"), QStringLiteral("True"));
    alt.Aufgabeneintrag(a2, QStringLiteral("2024-12-01 10:02:00"), QStringLiteral("False"));
    alt.Aufgabeneintrag(a2, QStringLiteral("2024-12-02 10:02:00"), QStringLiteral("False"));
    alt.Lernpfad(1, 10);
    alt.Lernpfad(2, 20);
    alt.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));

    neu.Blatt(1);
    neu.Blatt(2);
    neu.Blatt(3);
    n3 = neu.Aufgabe(2, 1);
    n1 = neu.Aufgabe(1, 1);
    n2 = neu.Aufgabe(1, 2);
    neu.Laufeintrag(3, QStringLiteral("2020-01-01 08:00:00"), QStringLiteral("9-9-0-01:00"));
    neu.Aufgabeneintrag(n3, QStringLiteral("2020-01-01 08:00:00"), QStringLiteral("True"));
    neu.Lernpfad(3, 5);
  }

  bool ordner_da;
  Testdatenbank alt;
  Testdatenbank neu;
  qint64 a1 = 0, a2 = 0, a3 = 0;  // old task keys
  qint64 n1 = 0, n2 = 0, n3 = 0;  // the same tasks in the new set
};
