#pragma once
#include <QDateTime>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

#include "platform/Dialoge.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "platform/Prozessliste.h"
#include "platform/Sound.h"
#include "platform/Uebersetzer.h"
#include "platform/Uhr.h"
#include "platform/Webbrowser.h"
#include "platform/Zufall.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

struct Dialogeintrag {
  Dialogart art;
  QString titel;
  QString text;
  // What Return answers; only questions asked with "Nein" record "Nein".
  Vorgabe_Antwort vorgabe = Vorgabe_Antwort::Ja;
  bool operator==(const Dialogeintrag&) const = default;
};
void PrintTo(const Dialogeintrag& eintrag, std::ostream* os);

// Records every dialog and answers questions and input dialogs from a queue.
// A question without a queued answer, an answer of the wrong kind, or
// records and answers that the test did not take fail the test.
class Skript_Dialoge : public Dialoge {
public:
  ~Skript_Dialoge() override;
  void nachricht(Dialogart art, const QString& titel, const QString& text) override;
  bool frage(const QString& titel, const QString& text) override;
  bool frage_nein_vorgabe(const QString& titel, const QString& text) override;
  std::optional<QString> text_eingabe(const QString& titel, const QString& text, const QString& vorgabe) override;
  std::optional<int> ganzzahl_eingabe(const QString& titel, const QString& text, int vorgabe, int minimum,
                                      int maximum) override;
  // Recorded with the proposed folder or file as text; answered by antworte_text.
  std::optional<QString> ordner_waehlen(const QString& titel, const QString& vorgabe) override;
  std::optional<QString> speicherdatei_waehlen(const QString& titel, const QString& vorschlag,
                                               const QString& filter) override;
  // Recorded with its text, never with the answer; answered by antworte_passwort only.
  std::optional<QString> passwort_eingabe(const QString& titel, const QString& text) override;

  void antworte_ja(bool ja) { antworten_.emplace_back(ja); }
  void antworte_text(std::optional<QString> text) { antworten_.emplace_back(std::move(text)); }
  void antworte_passwort(std::optional<QString> passwort) { antworten_.emplace_back(Geheimnis{std::move(passwort)}); }
  void antworte_ganzzahl(std::optional<int> zahl) { antworten_.emplace_back(zahl); }
  // Runs during the next dialog (a test can look at the screen behind it).
  void bei_naechstem_dialog(std::function<void()> aktion) { aktion_ = std::move(aktion); }

  // Takes the recorded dialogs.
  std::vector<Dialogeintrag> entnehmen();
  // What each text input dialog showed in its field, in order.
  QStringList vorgaben;

private:
  // A kind of its own: a password is never taken by a text input, nor the other way round.
  struct Geheimnis {
    std::optional<QString> passwort;
  };
  using Antwort = std::variant<bool, std::optional<QString>, std::optional<int>, Geheimnis>;
  template <typename T>
  T naechste(const QString& titel, const QString& text, T ersatz);
  bool Frage_Aufzeichnen(const QString& titel, const QString& text, Vorgabe_Antwort vorgabe);
  void aufzeichnen(Dialogart art, const QString& titel, const QString& text,
                   Vorgabe_Antwort vorgabe = Vorgabe_Antwort::Ja);
  std::vector<Dialogeintrag> eintraege_;
  std::deque<Antwort> antworten_;
  std::function<void()> aktion_;
};

class Test_Uhr : public Uhr {
public:
  QDateTime jetzt() const override { return jetzt_; }
  void setzen(const QDateTime& zeit) { jetzt_ = zeit; }
  void vorstellen(qint64 sekunden) { jetzt_ = jetzt_.addSecs(sekunden); }

private:
  QDateTime jetzt_{QDate(2024, 12, 11), QTime(10, 15, 30)};
};

// Queued numbers first (clamped into the range), then a fixed sequence.
class Test_Zufall : public Zufall {
public:
  int ganzzahl(int min, int max) override;
  void folge(std::vector<int> zahlen) { zahlen_.assign(zahlen.begin(), zahlen.end()); }

private:
  std::deque<int> zahlen_;
  std::mt19937 generator_{1};
};

class Test_Programmende : public Programmende {
public:
  enum class Art { keins, geordnet, sofort };
  void geordnet(int code = 0) override;
  void sofort(int code) override;
  bool angefordert() const override { return art != Art::keins; }
  int code() const override { return code_; }
  // What the orderly end runs (the shutdown sequence), when set.
  std::function<void()> herunterfahren;
  Art art = Art::keins;

private:
  int code_ = 0;
};

class Test_Webbrowser : public Webbrowser {
public:
  void oeffnen(const QUrl& adresse) override { geoeffnet.push_back(adresse); }
  std::vector<QUrl> geoeffnet;
};

class Test_Soundspieler : public Soundspieler {
public:
  void abspielen(const QString& pfad, std::function<void()> bei_fehler) override {
    gespielt << pfad;
    letzter_fehler = std::move(bei_fehler);
  }
  QStringList gespielt;
  std::function<void()> letzter_fehler;
};

class Test_Prozessliste : public Prozessliste {
public:
  int Anzahl_Eigener_Prozesse() const override { return anzahl; }
  int anzahl = 1;
};

// Records what it was asked and answers from a queue (nullopt, and an empty
// queue: failure). The answer is taken at once but given from the event loop,
// as a service answers later: until the test runs the events, the caller waits.
class Test_Uebersetzer : public Uebersetzer {
public:
  void Uebersetzen(const QString& text, const QString& quelle, const QString& ziel, QObject* kontext,
                   Fertig fertig) override;
  std::vector<QStringList> anfragen;
  std::deque<std::optional<QString>> antworten;
};

// Installs the test seams for its lifetime and restores the previous ones.
// Also resets the program-wide values.
class Test_Plattform {
public:
  Test_Plattform();
  ~Test_Plattform();
  Skript_Dialoge dialoge;
  Test_Uhr uhr;
  Test_Zufall zufall;
  Test_Programmende ende;
  Test_Webbrowser browser;
  Test_Soundspieler sound;
  Installationseinstellungen installation;
  Test_Prozessliste prozesse;
  Test_Uebersetzer uebersetzer;

private:
  Plattform vorher_;
};
