/*
 * Holds one ready-made sample sheet for each of the four kinds that can be saved, and looks one up
 * by kind name. The table is built on the first call and then shared, so the lookup can hand out
 * pointers into it. The texts are in authoring syntax and have to pass the checks of
 * In_Markup_Umwandeln like typed ones.
 */
#include "editor/kern/Vorlagen.h"

#include "store/Aufgabenblattarten.h"

namespace {
// Ends in a line break so that the instruction joined to it starts on its own line. As a
// namespace-scope object it must be constructed before Vorlagen() first runs, so that function
// must not be called from another static initialiser.
const QString Beschreibung = QStringLiteral("(Hier steht die Beschreibung der Aufgabe)\n");
}

const std::vector<Vorlage>& Vorlagen() {
  // When editing a text, keep its separators in step. The Zuordnung sample has two tasks, so one
  // "_" and two "~"; the Klick sample has three tasks, so two "_" and nine "*", and its chunks
  // must hold the words of the sentence.
  static const std::vector<Vorlage> vorlagen = {
      {Aufgabenblattart_Name(Blattart::Einsetzuebung), QStringLiteral("Vorlage als Beispiel für eine Einsetzübung"),
       Beschreibung + QStringLiteral("Füge die richtige Verbform in der #ua#Gegenwart#ue# ein."),
       QStringLiteral("Ich *sehe* das Haus. #ha#(sehen)#he#"),
       QStringLiteral(
           "Ich *gehe* in die Schule.#ha#(gehen)#he#\n_\n"
           "Ich *esse* #ha#(essen)#he# Brot und ich *trinke* #ha#(trinken)#he# das Wasser.\n_\n"
           "(Noch ein Beispiel mit 2 Lösungen:) I believe that *she's|she is* #ha#(she)#he# a nice girl.\n_\n"
           "(je 2 Lösungen:) I believe that *she's|she is* #ha#(she)#he# a nice girl and that *he's|he is* "
           "#ha#(he)#he# a nice boy.")},
      {Aufgabenblattart_Name(Blattart::Zuordnungsuebung),
       QStringLiteral("Vorlage als Beispiel für eine Zuordnungsübung"),
       Beschreibung + QStringLiteral("Wähle die #ua#richtige Satzstellung#ue# aus."),
       QStringLiteral("Ich *~sehe das Haus|das Haus sehe*. "),
       QStringLiteral("Ich *~gehe in die Schule|in die Schule gehe*.\n_\nIch *Brot esse|~esse Brot|Brot ess*.")},
      {Aufgabenblattart_Name(Blattart::Klickuebung), QStringLiteral("Vorlage als Beispiel für eine Klickübung"),
       Beschreibung + QStringLiteral("Bringe die Wörter in die richtige #ua#Reihenfolge#ue#."),
       QStringLiteral("*Haus|das|ein|ist*Ist das ein Haus*?"),
       QStringLiteral("*Schule|gehe in|die|ich*Ich gehe in die Schule*.\n_\n*du|singen|kannst*Kannst Du singen*?\n_\n"
                      "*du|singen|kannst*Du kannst singen*.")},
      {Aufgabenblattart_Name(Blattart::Multiple_Choice),
       QStringLiteral("Vorlage als Beispiel für eine Multiple Choice Übung"),
       Beschreibung + QStringLiteral("Welche Aussagen sind richtig? Mehrere Antworten sind möglich, vielleicht ist "
                                     "auch keine Aussage richtig."),
       QStringLiteral("Das ist ein Haus.*~Der Satz ist ein Aussagesatz.|Der Satz ist ein Fragesatz.|~Der Satz enthält "
                      "ein Subjekt.*"),
       QStringLiteral("Das ist ein Baum.*~Der Satz ist ein Aussagesatz.|Der Satz ist ein Fragesatz.|~Der Satz enthält "
                      "ein Subjekt.*\n_\nIst das ein Baum?*Der Satz ist ein Aussagesatz.|~Der Satz ist ein "
                      "Fragesatz.|~Der Satz enthält ein Verb.*")},
  };
  return vorlagen;
}

// The pointer stays valid until the program ends, because the table is static and constant. The
// caller does not own it.
const Vorlage* Vorlage_Fuer(const QString& Aufgabenblattart) {
  for (const Vorlage& v : Vorlagen())
    if (v.Aufgabenblattart == Aufgabenblattart) return &v;
  // Reached for a kind without a sample, such as the vocabulary kind, so callers have to test for
  // null.
  return nullptr;
}
