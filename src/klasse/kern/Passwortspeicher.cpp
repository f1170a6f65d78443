/*
 * Reads, writes and deletes one password per user and folder address in the desktop's keyring.
 * Each of the three calls creates its own QtKeychain job and hands it to Starten, which sets the
 * common options and the key, connects the answer and starts the job. The result comes back later
 * through the job's finished signal, where the lambda of the call turns it into the caller's
 * answer.
 */
#include "klasse/kern/Passwortspeicher.h"

#include <qt6keychain/keychain.h>

#include <QObject>
#include <utility>

namespace {

// Together with the key this names the entry: under another text, passwords already stored would
// not be found again.
const QString Dienst = QStringLiteral("Zendrabel Klassenübersicht");

QString Fehlertext(const QKeychain::Job& job) {
  return QStringLiteral("Der Schlüsselbund des Desktops ist nicht erreichbar: ") + job.errorString();
}

// The job deletes itself when it has ended; a context gone by then takes its
// connection along, so nobody is called.
template <typename Job, typename Antwort>
void Starten(Job* job, const Freigabe& freigabe, QObject* kontext, Antwort antwort) {
  Q_ASSERT(kontext);
  job->setAutoDelete(true);
  // Never a plain-text copy in a settings file when no keyring answers.
  job->setInsecureFallback(false);
  job->setKey(Passwortschluessel(freigabe));
  // Connected before start(), so the end cannot be missed. The signal carries only the base class;
  // the cast holds because Job is the type of the very job connected here.
  QObject::connect(job, &QKeychain::Job::finished, kontext,
                   [antwort = std::move(antwort)](QKeychain::Job* fertig) { antwort(*static_cast<Job*>(fertig)); });
  job->start();
}

}  // namespace

// Reading, writing and deleting must arrive at the same key: user "anna" gives "anna@" followed by
// the address as Ordneradresse returns it.
QString Passwortschluessel(const Freigabe& freigabe) {
  return freigabe.Benutzer + QLatin1Char('@') + Ordneradresse(freigabe.Adresse).toString();
}

void Schluesselbund::Lesen(const Freigabe& freigabe, QObject* kontext, Gelesen fertig) {
  Starten(new QKeychain::ReadPasswordJob(Dienst), freigabe, kontext,
          [fertig = std::move(fertig)](const QKeychain::ReadPasswordJob& job) {
            Passwortantwort antwort;
            if (job.error() == QKeychain::NoError)
              antwort.Passwort = job.textData();
            else if (job.error() != QKeychain::EntryNotFound)
              antwort.Fehler = Fehlertext(job);
            fertig(antwort);
          });
}

void Schluesselbund::Schreiben(const Freigabe& freigabe, const QString& passwort, QObject* kontext, Erledigt fertig) {
  auto* job = new QKeychain::WritePasswordJob(Dienst);
  job->setTextData(passwort);
  Starten(job, freigabe, kontext, [fertig = std::move(fertig)](const QKeychain::WritePasswordJob& job) {
    fertig(job.error() == QKeychain::NoError ? QString() : Fehlertext(job));
  });
}

void Schluesselbund::Loeschen(const Freigabe& freigabe, QObject* kontext, Erledigt fertig) {
  Starten(new QKeychain::DeletePasswordJob(Dienst), freigabe, kontext,
          [fertig = std::move(fertig)](const QKeychain::DeletePasswordJob& job) {
            const bool weg = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
            fertig(weg ? QString() : Fehlertext(job));
          });
}
