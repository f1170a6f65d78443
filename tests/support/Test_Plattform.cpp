/*
 * Implements the scripted platform services and puts them in place for a test. Each dialog is
 * first recorded, then runs a pending action, and then, if it asks for something, takes the front
 * answer from one queue shared by all kinds. Answers must therefore be queued in the order the
 * dialogs appear. Translations and random numbers have queues of their own.
 */
#include "support/Test_Plattform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/Spaeter.h"
#include "practice/kern/Programmwerte.h"

void PrintTo(const Dialogeintrag& e, std::ostream* os) {
  *os << "{" << static_cast<int>(e.art) << ", \"" << e.titel.toStdString() << "\", \"" << e.text.toStdString() << "\""
      << (e.vorgabe == Vorgabe_Antwort::Nein ? ", Vorgabe Nein" : "") << "}";
}

// Each record not fetched with entnehmen is reported separately, so the failure output shows which
// dialogs the test overlooked.
Skript_Dialoge::~Skript_Dialoge() {
  for (const auto& e : eintraege_) {
    ADD_FAILURE() << "Dialog nicht geprüft: " << ::testing::PrintToString(e);
  }
  EXPECT_TRUE(antworten_.empty()) << antworten_.size() << " Antworten nicht verbraucht";
}

void Skript_Dialoge::aufzeichnen(Dialogart art, const QString& titel, const QString& text, Vorgabe_Antwort vorgabe) {
  eintraege_.push_back({art, titel, text, vorgabe});
  // The action is moved out before it runs, so a dialog it opens itself does not start it again.
  // It runs before the answer is taken and can still queue that answer.
  if (aktion_) std::exchange(aktion_, {})();
}

void Skript_Dialoge::nachricht(Dialogart art, const QString& titel, const QString& text) {
  aufzeichnen(art, titel, text);
}

template <typename T>
T Skript_Dialoge::naechste(const QString& titel, const QString& text, T ersatz) {
  if (antworten_.empty()) {
    ADD_FAILURE() << "Unerwarteter Dialog: " << titel.toStdString() << ": " << text.toStdString();
    return ersatz;
  }
  Antwort a = antworten_.front();
  antworten_.pop_front();
  // The held type must match exactly. A mismatched answer is already off the queue: with
  // antworte_ja(true) queued, a text input fails the test, returns nullopt and leaves the next
  // answer at the front.
  if (!std::holds_alternative<T>(a)) {
    ADD_FAILURE() << "Antwort der falschen Art für: " << titel.toStdString() << ": " << text.toStdString();
    return ersatz;
  }
  return std::get<T>(a);
}

bool Skript_Dialoge::Frage_Aufzeichnen(const QString& titel, const QString& text, Vorgabe_Antwort vorgabe) {
  aufzeichnen(Dialogart::Frage, titel, text, vorgabe);
  return naechste<bool>(titel, text, false);
}

bool Skript_Dialoge::frage(const QString& titel, const QString& text) {
  return Frage_Aufzeichnen(titel, text, Vorgabe_Antwort::Ja);
}

bool Skript_Dialoge::frage_nein_vorgabe(const QString& titel, const QString& text) {
  return Frage_Aufzeichnen(titel, text, Vorgabe_Antwort::Nein);
}

std::optional<QString> Skript_Dialoge::text_eingabe(const QString& titel, const QString& text, const QString& vorgabe) {
  vorgaben << vorgabe;
  aufzeichnen(Dialogart::Texteingabe, titel, text);
  return naechste<std::optional<QString>>(titel, text, std::nullopt);
}

// The default and the limits are ignored, so a queued number outside the range is returned
// unchanged.
std::optional<int> Skript_Dialoge::ganzzahl_eingabe(const QString& titel, const QString& text, int, int, int) {
  aufzeichnen(Dialogart::Ganzzahleingabe, titel, text);
  return naechste<std::optional<int>>(titel, text, std::nullopt);
}

std::optional<QString> Skript_Dialoge::ordner_waehlen(const QString& titel, const QString& vorgabe) {
  aufzeichnen(Dialogart::Ordnerwahl, titel, vorgabe);
  return naechste<std::optional<QString>>(titel, vorgabe, std::nullopt);
}

std::optional<QString> Skript_Dialoge::speicherdatei_waehlen(const QString& titel, const QString& vorschlag,
                                                             const QString&) {
  aufzeichnen(Dialogart::Speicherdateiwahl, titel, vorschlag);
  return naechste<std::optional<QString>>(titel, vorschlag, std::nullopt);
}

std::optional<QString> Skript_Dialoge::passwort_eingabe(const QString& titel, const QString& text) {
  aufzeichnen(Dialogart::Passworteingabe, titel, text);
  return naechste<Geheimnis>(titel, text, Geheimnis{}).passwort;
}

std::vector<Dialogeintrag> Skript_Dialoge::entnehmen() { return std::exchange(eintraege_, {}); }

int Test_Zufall::ganzzahl(int min, int max) {
  // An empty or one-value range returns min without using up a queued number. Otherwise a queued 9
  // for the range 1 to 6 gives 6.
  if (max <= min) return min;
  if (!zahlen_.empty()) {
    const int z = zahlen_.front();
    zahlen_.pop_front();
    return std::clamp(z, min, max);
  }
  return std::uniform_int_distribution<int>(min, max)(generator_);
}

void Test_Programmende::geordnet(int code) {
  // The first request wins: a later one changes neither art nor code. Both are set before
  // herunterfahren runs, so a request made during the shutdown is ignored too.
  if (angefordert()) return;
  art = Art::geordnet;
  code_ = code;
  if (herunterfahren) herunterfahren();
}

void Test_Programmende::sofort(int code) {
  if (angefordert()) return;
  art = Art::sofort;
  code_ = code;
}

void Test_Uebersetzer::Uebersetzen(const QString& text, const QString& quelle, const QString& ziel, QObject* kontext,
                                   Fertig fertig) {
  anfragen.push_back({text, quelle, ziel});
  std::optional<QString> antwort;
  // Taking the answer here ties it to the order of the requests, whenever the callbacks run.
  if (!antworten.empty()) {
    antwort = antworten.front();
    antworten.pop_front();
  }
  Spaeter_Aufrufen(kontext, [fertig = std::move(fertig), antwort] { fertig(antwort); });
}

// The installed pointers refer to members of this object, so it must outlive the code that uses
// them. The previous set is copied before it is overwritten.
Test_Plattform::Test_Plattform() : vorher_(plattform()) {
  plattform() =
      Plattform{&uhr, &zufall, &dialoge, &ende, &browser, &sound, &installation, &prozesse, &uebersetzer, nullptr};
  programmwerte().Zuruecksetzen();
}

Test_Plattform::~Test_Plattform() {
  // Restored in the destructor body, while the members still exist, so plattform() is not left
  // pointing at destroyed ones.
  plattform() = vorher_;
  programmwerte().Zuruecksetzen();
}
