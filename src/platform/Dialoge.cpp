/*
 * Passes a message on to the box of its kind and supplies the dialogs that work without a screen.
 * Those log each request through nachricht and then decline, so callers take the path of a
 * cancelled dialog.
 */
#include "platform/Dialoge.h"

#include "platform/Protokoll.h"

// There is no default branch, so a compiler can warn when Meldungsart gains a value.
void Dialoge::zeigen(const Meldung& meldung) {
  switch (meldung.Art) {
    case Meldungsart::Information:
      return information(meldung.Titel, meldung.Text);
    case Meldungsart::Warnung:
      return warnung(meldung.Titel, meldung.Text);
    case Meldungsart::Fehler:
      return fehler(meldung.Titel, meldung.Text);
  }
}

void Protokoll_Dialoge::nachricht(Dialogart, const QString& titel, const QString& text) {
  Log(QStringLiteral("Dialog ohne Oberfläche - ") + titel + QStringLiteral(": ") + text);
}

// Also answers frage_nein_vorgabe, which the base class forwards here, so nothing is deleted or
// replaced on an unseen question.
bool Protokoll_Dialoge::frage(const QString& titel, const QString& text) {
  nachricht(Dialogart::Frage, titel, text);
  return false;
}

// The proposed answer is neither used nor logged.
std::optional<QString> Protokoll_Dialoge::text_eingabe(const QString& titel, const QString& text, const QString&) {
  nachricht(Dialogart::Texteingabe, titel, text);
  return std::nullopt;
}

std::optional<int> Protokoll_Dialoge::ganzzahl_eingabe(const QString& titel, const QString& text, int, int, int) {
  nachricht(Dialogart::Ganzzahleingabe, titel, text);
  return std::nullopt;
}

// The start folder takes the place of the text in the log line.
std::optional<QString> Protokoll_Dialoge::ordner_waehlen(const QString& titel, const QString& vorgabe) {
  nachricht(Dialogart::Ordnerwahl, titel, vorgabe);
  return std::nullopt;
}

std::optional<QString> Protokoll_Dialoge::speicherdatei_waehlen(const QString& titel, const QString& vorschlag,
                                                                const QString&) {
  nachricht(Dialogart::Speicherdateiwahl, titel, vorschlag);
  return std::nullopt;
}

// Only title and prompt are logged; no password is read.
std::optional<QString> Protokoll_Dialoge::passwort_eingabe(const QString& titel, const QString& text) {
  nachricht(Dialogart::Passworteingabe, titel, text);
  return std::nullopt;
}
