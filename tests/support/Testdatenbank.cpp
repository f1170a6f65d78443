/*
 * Fills a database file with rows for a test and then opens it as the program's store. The helpers
 * write through the object's own connection, and those for areas, sheets and tasks return the new
 * row's id, which the next helper takes as its link. That connection stays open beside the store,
 * so a test can add or check rows while the store is in use.
 */
#include "support/Testdatenbank.h"

#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "store/Schema.h"
#include "support/Sql_Hilfen.h"

namespace {

// An invalid or null value is bound as NULL and the two integer types as 64-bit integers.
// Everything else goes in as text, so a double 2.5 is bound as "2.5".
void Binden(SQLite::Statement& s, int index, const QVariant& wert) {
  if (!wert.isValid() || wert.isNull())
    s.bind(index);
  else if (wert.typeId() == QMetaType::Int || wert.typeId() == QMetaType::LongLong)
    s.bind(index, static_cast<int64_t>(wert.toLongLong()));
  else
    s.bind(index, wert.toString().toStdString());
}

// The invalid QVariant is what makes the column NULL. A QString put in a QVariant counts as a
// value even when it is null, and would be stored as empty text.
QVariant Zeit(const QString& zeitpunkt) { return zeitpunkt.isEmpty() ? QVariant() : QVariant(zeitpunkt); }

}  // namespace

Testdatenbank::Testdatenbank(const QString& datei_)
    : datei(datei_), con_(datei_.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
  for (const char* sql : Schema::Erstellung) con_.exec(sql);
  con_.exec(Schema::Lernpfad);
}

// Values fill the placeholders in order, starting at 1 as SQLite counts them. The returned id
// belongs to the connection's latest insert, so it says nothing useful after an UPDATE.
qint64 Testdatenbank::Einfuegen(const std::string& sql, std::initializer_list<QVariant> werte) {
  SQLite::Statement s(con_, sql);
  int i = 1;
  for (const QVariant& w : werte) Binden(s, i++, w);
  s.exec();
  return con_.getLastInsertRowid();
}

qint64 Testdatenbank::Bereich(const QString& name) {
  return Einfuegen("INSERT INTO Grammatikbereiche (Grammatikbereich) VALUES (?)", {name});
}

qint64 Testdatenbank::Blatt(const QVariant& nummer, const QString& art, std::optional<qint64> bereich, int klasse) {
  if (!bereich) {
    // The area "Verben" is created on first need and shared by later sheets without an area of
    // their own. A bereich_ of 0 means it does not exist yet.
    if (!bereich_) bereich_ = Bereich(QStringLiteral("Verben"));
    bereich = bereich_;
  }
  const qint64 blatt = Einfuegen(
      "INSERT INTO Aufgabenblaetter (Aufgabenblattnummer, Klasse, Aufgabenblattart, Rowid_GB, Aufgabenblattname, "
      "URL, Beispiel) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {nummer, klasse, art, *bereich, QStringLiteral("Blatt ") + nummer.toString(),
       QStringLiteral("https://hilfe.example/") + nummer.toString(), QStringLiteral("Angabe#bt#Beispiel#bt#Lösung")});
  // The area is stored twice, in the sheet's own column and in the link table, so both agree.
  Einfuegen("INSERT INTO GramBer_AufgBlae (Rowid_GB, Rowid_AB) VALUES (?, ?)", {*bereich, blatt});
  return blatt;
}

qint64 Testdatenbank::Aufgabe(qint64 blatt, int lfdnr, const QVariant& kasten, const QString& zeitpunkt,
                              const QString& text, const QString& loesung) {
  const qint64 aufgabe = Aufgabe_Ohne_Karteikasten(blatt, lfdnr);
  // Giving only one of the two texts still replaces both: the omitted one becomes empty text, not
  // the default such as "Lösung 1".
  if (!text.isNull() || !loesung.isNull())
    Einfuegen("UPDATE Aufgaben SET Aufgabentext = ?, Loesungstext = ? WHERE Rowid_A = ?", {text, loesung, aufgabe});
  Einfuegen("INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) VALUES (?, ?, ?)", {aufgabe, kasten, Zeit(zeitpunkt)});
  return aufgabe;
}

qint64 Testdatenbank::Aufgabe_Ohne_Karteikasten(qint64 blatt, int lfdnr) {
  return Einfuegen("INSERT INTO Aufgaben (Rowid_AB, LfdNr, Aufgabentext, Loesungstext) VALUES (?, ?, ?, ?)",
                   {blatt, lfdnr, QStringLiteral("Aufgabe %1").arg(lfdnr), QStringLiteral("Lösung %1").arg(lfdnr)});
}

void Testdatenbank::Laufeintrag(qint64 blatt, const QString& zeitpunkt, const QString& inhalt) {
  // The entry belongs to the sheet as a whole, so it names no task.
  Einfuegen("INSERT INTO Log (Rowid_AB, Rowid_A, Zeitpunkt, Inhalt) VALUES (?, NULL, ?, ?)",
            {blatt, zeitpunkt, inhalt});
}

void Testdatenbank::Aufgabeneintrag(qint64 aufgabe, const QString& zeitpunkt, const QString& inhalt) {
  Einfuegen("INSERT INTO LogAufgaben (Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?)", {aufgabe, zeitpunkt, inhalt});
}

void Testdatenbank::Lernpfad(qint64 blatt, const QVariant& position) {
  Einfuegen("INSERT INTO Lernpfad (Rowid_AB, Lernpfadposition) VALUES (?, ?)", {blatt, position});
}

void Testdatenbank::Einstellung(const QString& name, const QString& wert) {
  Einfuegen("INSERT INTO Einstellungen (Parameter, Wert) VALUES (?, ?)", {name, wert});
}

std::unique_ptr<Datenbank> Testdatenbank::Oeffnen(Oeffnungsvorlauf* vorlauf) {
  // As the program does: the file is the configured one, the settings are the program's.
  programmwerte().config.db_filename = datei;
  // The dialogs come from the installed platform and are dereferenced here, so one must be set
  // before this call.
  auto db = Oeffnen_Mit_Meldungen(datei, Einstellungen_Dict(), *plattform().dialoge, vorlauf);
  // The sorting is read only after a successful opening. A store that failed to open is still
  // returned, and geoeffnet() tells the two apart.
  if (db->geoeffnet()) Sortierung_Aus_Einstellungen();
  return db;
}

std::unique_ptr<Datenbank> Oeffnen_Mit_Meldungen(const QString& datei, Einstellungstabelle& einstellungen,
                                                 Dialoge& dialoge, Oeffnungsvorlauf* vorlauf) {
  auto db = std::make_unique<Datenbank>(datei, einstellungen, vorlauf);
  for (const Meldung& meldung : db->Meldungen_Der_Oeffnung) dialoge.zeigen(meldung);
  // Messages from the opening are shown once above; this handler covers damage found later. It
  // holds dialoge by reference, so the dialogs must outlive the store's use of it.
  db->Bei_Beschaedigung([&dialoge](const Meldung& ablehnung) { dialoge.zeigen(ablehnung); });
  return db;
}

// Box 3 without a time reads "3 NULL", while a task without a card-box row gives a null QString.
QString Kasten_Und_Zeit(SQLite::Database& con, qint64 aufgabe) {
  const auto z = Zeilen(con, "SELECT KK, Zeitpunkt FROM Karteikasten WHERE Rowid_A = " + std::to_string(aufgabe));
  return z.empty() ? QString() : z.front().join(QLatin1Char(' '));
}
