#pragma once
#include <QString>
#include <optional>

// Every message box, question and input dialog of the program goes through
// this interface; the GUI shows modal dialogs, tests answer from a script.
enum class Dialogart { Information, Warnung, Fehler, Frage, Texteingabe, Ganzzahleingabe };

class Dialoge {
public:
  virtual ~Dialoge() = default;
  virtual void nachricht(Dialogart art, const QString& titel, const QString& text) = 0;
  // true for "Ja"
  virtual bool frage(const QString& titel, const QString& text) = 0;
  // nullopt when cancelled
  virtual std::optional<QString> text_eingabe(const QString& titel, const QString& text,
                                              const QString& vorgabe) = 0;
  virtual std::optional<int> ganzzahl_eingabe(const QString& titel, const QString& text, int vorgabe,
                                              int minimum, int maximum) = 0;

  void information(const QString& titel, const QString& text) { nachricht(Dialogart::Information, titel, text); }
  void warnung(const QString& titel, const QString& text) { nachricht(Dialogart::Warnung, titel, text); }
  void fehler(const QString& titel, const QString& text) { nachricht(Dialogart::Fehler, titel, text); }
};

// Used before a GUI exists: writes to the log, answers "no" and cancels.
class Protokoll_Dialoge : public Dialoge {
public:
  void nachricht(Dialogart art, const QString& titel, const QString& text) override;
  bool frage(const QString& titel, const QString& text) override;
  std::optional<QString> text_eingabe(const QString& titel, const QString& text, const QString& vorgabe) override;
  std::optional<int> ganzzahl_eingabe(const QString& titel, const QString& text, int vorgabe, int minimum,
                                      int maximum) override;
};
