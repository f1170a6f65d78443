// The overview of the exercise set, built at every opening of the store.
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/Aufgabenblattarten.h"
#include "store/Datenbank.h"
#include "store/Verbindung.h"

// Writes the two totals first, then one block of two lines for each entry of the table below, in
// its order.
Ergebnis<QString> Datenbank::Statistiktext_Bestimmen() {
  // The grammar kinds with their two lines; vocabulary sheets count only in the totals.
  static const struct {
    // Used as an index into Aufgabenblattarten, so the enum and that table must keep the same
    // order.
    Blattart art;
    const char* blaetter;
    const char* aufgaben;
  } arten[] = {
      {Blattart::Einsetzuebung,
       "Zahl der Arbeitsblätter mit Einsetzaufgaben: ", "   Zahl der erfassten Aufgaben mit Einsetzaufgaben: "},
      {Blattart::Zuordnungsuebung, "Zahl der Arbeitsblätter mit Zuordnungsübungen (Dropdown): ",
       "   Zahl der erfassten Aufgaben mit Zuordnungsübungen: "},
      {Blattart::Multiple_Choice, "Zahl der Arbeitsblätter mit Multiple Choice Aufgaben: ",
       "   Zahl der erfassten Aufgaben mit Multiple Choice Aufgaben: "},
      {Blattart::Klickuebung,
       "Zahl der Arbeitsblätter mit Klickübungen: ", "   Zahl der erfassten Aufgaben mit Klickübungen: "},
  };
  return Ausfuehren(QStringLiteral("Statistik"), [&] {
    // Totals and details come from several queries; the transaction makes them describe one state.
    SQLite::Transaction transaktion(*con_);
    QString t = QStringLiteral("Zahl der Arbeitsblätter: ") +
                QString::number(con_->execAndGet("SELECT count(*) FROM Aufgabenblaetter").getInt64()) +
                QStringLiteral("\n   Zahl der erfassten Aufgaben: ") +
                QString::number(con_->execAndGet("SELECT count(*) FROM Aufgaben").getInt64()) +
                QStringLiteral("\n\n\nIm Detail:\n\n");
    SQLite::Statement blaetter(*con_, "SELECT count(*) FROM Aufgabenblaetter WHERE Aufgabenblattart = ?");
    // A task has no kind of its own and takes it from its sheet. One whose sheet is missing is
    // counted in the total above but under no kind.
    SQLite::Statement aufgaben(*con_,
                               "SELECT count(*) FROM Aufgaben a JOIN Aufgabenblaetter b "
                               "ON b.Rowid_AB = a.Rowid_AB WHERE b.Aufgabenblattart = ?");
    for (const auto& a : arten) {
      // Both statements have the kind as their one parameter, so the same bind serves both. The
      // loop goes over pointers because a statement cannot be copied.
      for (SQLite::Statement* s : {&blaetter, &aufgaben}) {
        s->bind(1, Aufgabenblattarten[static_cast<std::size_t>(a.art)].name);
        // count(*) without GROUP BY yields a row even when nothing matches, so the result needs no
        // check.
        s->executeStep();
      }
      t += QString::fromUtf8(a.blaetter) + QString::number(blaetter.getColumn(0).getInt64()) + QLatin1Char('\n') +
           QString::fromUtf8(a.aufgaben) + QString::number(aufgaben.getColumn(0).getInt64()) + QStringLiteral("\n\n");
      // Reset comes after the text is built, since the counts are read from the current row, and
      // before the next kind is bound.
      blaetter.reset();
      aufgaben.reset();
    }
    transaktion.commit();
    return t;
  });
}
