#pragma once
#include <QString>
#include <optional>

#include "platform/Meldung.h"

// Every message box, question and input dialog of the program goes through
// this interface; the GUI shows modal dialogs, tests answer from a script.
enum class Dialogart {
  Information,
  Warnung,
  Fehler,
  Frage,
  Texteingabe,
  Ganzzahleingabe,
  Ordnerwahl,
  Speicherdateiwahl,
  Passworteingabe
};

// The answer that Return gives to a yes/no question.
enum class Vorgabe_Antwort { Ja, Nein };

class Dialoge {
public:
  virtual ~Dialoge() = default;
  virtual void nachricht(Dialogart art, const QString& titel, const QString& text) = 0;
  // true for "Ja"; Return answers "Ja"
  virtual bool frage(const QString& titel, const QString& text) = 0;
  // For every question whose "Ja" deletes or replaces data: Return answers
  // "Nein", so that a key typed ahead does not do it. Implementations that
  // show no box may answer it like any other question.
  virtual bool frage_nein_vorgabe(const QString& titel, const QString& text) { return frage(titel, text); }
  // nullopt when cancelled
  virtual std::optional<QString> text_eingabe(const QString& titel, const QString& text, const QString& vorgabe) = 0;
  virtual std::optional<int> ganzzahl_eingabe(const QString& titel, const QString& text, int vorgabe, int minimum,
                                              int maximum) = 0;
  // A folder to open; vorgabe is where the chooser starts. nullopt when cancelled.
  virtual std::optional<QString> ordner_waehlen(const QString& titel, const QString& vorgabe) = 0;
  // A file to save to; vorschlag is the proposed path, filter as Qt's file
  // dialogs take it ("CSV-Dateien (*.csv)"). nullopt when cancelled.
  virtual std::optional<QString> speicherdatei_waehlen(const QString& titel, const QString& vorschlag,
                                                       const QString& filter) = 0;
  // A secret (an app password): the field shows no characters, and the
  // answer is never logged. nullopt when cancelled.
  virtual std::optional<QString> passwort_eingabe(const QString& titel, const QString& text) = 0;

  void information(const QString& titel, const QString& text) { nachricht(Dialogart::Information, titel, text); }
  void warnung(const QString& titel, const QString& text) { nachricht(Dialogart::Warnung, titel, text); }
  void fehler(const QString& titel, const QString& text) { nachricht(Dialogart::Fehler, titel, text); }
  void zeigen(const Meldung& meldung);
};

// Used before a GUI exists: writes to the log, answers "no" and cancels.
class Protokoll_Dialoge : public Dialoge {
public:
  void nachricht(Dialogart art, const QString& titel, const QString& text) override;
  bool frage(const QString& titel, const QString& text) override;
  std::optional<QString> text_eingabe(const QString& titel, const QString& text, const QString& vorgabe) override;
  std::optional<int> ganzzahl_eingabe(const QString& titel, const QString& text, int vorgabe, int minimum,
                                      int maximum) override;
  std::optional<QString> ordner_waehlen(const QString& titel, const QString& vorgabe) override;
  std::optional<QString> speicherdatei_waehlen(const QString& titel, const QString& vorschlag,
                                               const QString& filter) override;
  std::optional<QString> passwort_eingabe(const QString& titel, const QString& text) override;
};
