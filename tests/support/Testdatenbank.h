#pragma once
#include <SQLiteCpp/SQLiteCpp.h>

#include <QString>
#include <QVariant>
#include <memory>

#include "platform/Beobachtbar.h"

class Datenbank;
class Dialoge;
class Einstellungstabelle;
class Oeffnungsvorlauf;

// Opens the store as its owner does: what the opening has to tell, and a
// refusal found later, are shown through dialoge.
std::unique_ptr<Datenbank> Oeffnen_Mit_Meldungen(const QString& datei, Einstellungstabelle& einstellungen,
                                                 Dialoge& dialoge, Oeffnungsvorlauf* vorlauf = nullptr);

// A small exercise database built in a few lines: the current schema in the
// working directory, rows added by the helpers, then opened as the store.
class Testdatenbank {
public:
  explicit Testdatenbank(const QString& datei = QStringLiteral("aufgaben.db"));

  qint64 Bereich(const QString& name);
  qint64 Blatt(const QVariant& nummer, const QString& art = QStringLiteral("Einsetzübung"),
               std::optional<qint64> bereich = std::nullopt, int klasse = 5);
  // A task with its card-box row; an empty time means never answered, an
  // invalid box a row without KK.
  qint64 Aufgabe(qint64 blatt, int lfdnr, const QVariant& kasten = 3, const QString& zeitpunkt = {},
                 const QString& text = {}, const QString& loesung = {});
  qint64 Aufgabe_Ohne_Karteikasten(qint64 blatt, int lfdnr);
  void Laufeintrag(qint64 blatt, const QString& zeitpunkt, const QString& inhalt);
  void Aufgabeneintrag(qint64 aufgabe, const QString& zeitpunkt, const QString& inhalt);
  void Lernpfad(qint64 blatt, const QVariant& position);
  void Einstellung(const QString& name, const QString& wert);

  // Opens the store on the file with the program's settings and dialogs
  // (db_filename is set to it), with what the look-ahead read if given.
  std::unique_ptr<Datenbank> Oeffnen(Oeffnungsvorlauf* vorlauf = nullptr);

  SQLite::Database& con() { return con_; }
  const QString datei;

private:
  qint64 Einfuegen(const std::string& sql, std::initializer_list<QVariant> werte);
  SQLite::Database con_;
  qint64 bereich_ = 0;
};

// A box distribution etc. read back: one query, its rows as text.
QString Kasten_Und_Zeit(SQLite::Database& con, qint64 aufgabe);
