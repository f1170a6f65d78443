/*
 * Opens a share in one asynchronous chain run by Oeffnung: list the folder, plan on a worker,
 * download what is lacking, report. Liste_Erhalten hands the answer to Planen, which reads and
 * chooses the names, tidies the cache folder and returns an Abrufplan. Plan_Erhalten moves that
 * plan into the queue and the result, and from there Naechste_Starten and Archiv_Erhalten call
 * each other until the queue is empty and no download runs. Failures and success alike leave
 * through Beenden, which ends the object. The address functions at the end fix how a share is
 * named, both for requests and for its cache folder.
 */
#include "klasse/kern/Freigabe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "klasse/kern/Freigabeliste.h"
#include "platform/Hintergrund.h"
#include "platform/Http_Client.h"
#include "platform/Protokoll.h"
#include "platform/Spaeter.h"

namespace {

// The name is percent-encoded before it is appended, so "#", "?" or "%" in it stay part of the
// path: "a b#1.zip" becomes "a%20b%231.zip". The folder's path is taken encoded for the same
// reason, and it must already end in "/", which Ordneradresse sees to.
QUrl Archivadresse(const QUrl& ordner, const QString& name) {
  QUrl adresse = ordner;
  adresse.setPath(ordner.path(QUrl::FullyEncoded) + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                  QUrl::TolerantMode);
  return adresse;
}

// Whole megabytes are shown as such, anything else in bytes so that no limit is rounded: 104857600
// gives "100 MB", 1500000 gives "1500000 Bytes".
QString Zu_Gross(qint64 grenze) {
  constexpr qint64 mb = 1024 * 1024;
  const QString menge = grenze >= mb && grenze % mb == 0 ? QString::number(grenze / mb) + QStringLiteral(" MB")
                                                         : QString::number(grenze) + QStringLiteral(" Bytes");
  return QStringLiteral("Das Archiv ist zu groß (über %1); es wird nicht geladen.").arg(menge);
}

// What the listing asks for: whether an entry is a folder, and its size.
const QByteArray Listenanfrage =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/><D:getcontentlength/></D:prop></D:propfind>\n";

// The Http_Client's reason for a body over its limit.
const QString Antwort_Zu_Gross = QStringLiteral("Die Antwort ist zu groß");

// What Planen hands back from the worker. With Fehler set the rest is not used; Gelistet and
// Neueste serve the log line only.
struct Abrufplan {
  QString Fehler;
  std::deque<QString> Laden;
  std::vector<Archivproblem> Probleme;
  qsizetype Gelistet = 0;
  qsizetype Neueste = 0;
};

// On a worker: the listing read, the newest chosen, the cache folder brought
// in line with them. A large listing is only names; no archive is opened.
Abrufplan Planen(const QByteArray& antwort, const QString& ordnerpfad, const QString& cache, qint64 grenze) {
  Abrufplan plan;
  Freigabeliste liste = Mehrfachstatus_Lesen(antwort, ordnerpfad);
  // A listing that cannot be read ends the plan before the cache is touched. Going on with no
  // names would make the clean-up below delete every cached archive.
  if (!liste.Fehler.isEmpty()) {
    plan.Fehler = liste.Fehler;
    return plan;
  }
  QStringList namen;
  QHash<QString, std::optional<qint64>> groessen;
  for (const Freigabedatei& datei : liste.Dateien) {
    namen << datei.Name;
    groessen.insert(datei.Name, datei.Groesse);
  }
  const Archivwahl wahl = Neueste_Waehlen(namen);
  plan.Gelistet = namen.size();
  plan.Neueste = static_cast<qsizetype>(wahl.Neueste.size());
  plan.Probleme = std::move(liste.Probleme);
  plan.Probleme.insert(plan.Probleme.end(), wahl.Probleme.begin(), wahl.Probleme.end());

  // Pupils' diaries: for the teacher's eyes only, also on a shared machine.
  constexpr QFile::Permissions privat = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  // Both levels are restricted, the share's own folder and the "Freigaben" folder above it. If
  // either cannot be, nothing is downloaded.
  if (!QDir().mkpath(cache) || !QFile::setPermissions(QFileInfo(cache).path(), privat) ||
      !QFile::setPermissions(cache, privat)) {
    plan.Fehler = QStringLiteral("Der Cache-Ordner kann nicht angelegt werden: ") + cache;
    return plan;
  }
  const QDir ordner(cache);
  QSet<QString> gewaehlt;
  for (const Tagebucharchiv& archiv : wahl.Neueste) {
    // Entered before the checks below can skip the archive: a copy that is already cached must
    // count as chosen too, or the clean-up would remove it.
    gewaehlt.insert(archiv.Datei);
    const std::optional<qint64> groesse = groessen.value(archiv.Datei);
    const QFileInfo vorhanden(ordner.filePath(archiv.Datei));
    if (vorhanden.isFile()) {
      // Without a listed size the name alone decides and the cached copy stays. With one, a cached
      // file of 900 bytes listed as 1000 is removed and queued again.
      if (!groesse || *groesse == vorhanden.size()) continue;
      // Same name, other bytes on the share: the cached copy is not it.
      QFile::remove(vorhanden.filePath());
    }
    // Spares a request that is bound to fail. An archive without a listed size passes here and
    // meets the same limit during its download, where Archiv_Erhalten reports it in the same
    // words.
    if (groesse && *groesse > grenze) {
      plan.Probleme.push_back({archiv.Datei, Zu_Gross(grenze)});
      continue;
    }
    plan.Laden.push_back(archiv.Datei);
  }
  // Our own cache, not the share: what is no longer the newest (or gone from
  // the share) goes, so the folder holds exactly what the class view reads
  // and does not grow with every upload.
  for (const QFileInfo& datei : ordner.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    // Only .zip files are cleared away; other files in the folder stay.
    if (datei.fileName().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) && !gewaehlt.contains(datei.fileName()))
      QFile::remove(datei.filePath());
  }
  return plan;
}

// One opening; a child of the caller's context, so it stops when that goes.
class Oeffnung : public QObject {
public:
  Oeffnung(const Freigabe& freigabe, const QString& passwort, Http_Client& http, QObject* kontext,
           Freigabe_Fertig fertig, const Freigabeoptionen& optionen)
      : QObject(kontext),
        http_(http),
        ordner_(Ordneradresse(freigabe.Adresse)),
        benutzer_(freigabe.Benutzer),
        passwort_(passwort),
        fertig_(std::move(fertig)),
        optionen_(optionen),
        cache_(Cacheordner(freigabe, optionen.Cachewurzel)) {}

  // A bad address is reported through Spaeter_Aufrufen rather than directly, because the caller is
  // promised that fertig comes from the event loop and not while Freigabe_Oeffnen is still
  // running.
  void Starten() {
    if (ordner_.scheme() != QLatin1String("https") || ordner_.host().isEmpty()) {
      // The password never travels unencrypted.
      Spaeter_Aufrufen(this, [this] {
        Beenden(Fehlschlag(ordner_.isValid() && !ordner_.host().isEmpty()
                               ? QStringLiteral("Die Adresse der Freigabe muss mit https:// beginnen.")
                               : QStringLiteral("Die Adresse der Freigabe ist ungültig.")));
      });
      return;
    }
    Http_Anfrage anfrage = Anfrage(ordner_);
    anfrage.methode = Http_Methode::PROPFIND;
    anfrage.inhaltstyp = "application/xml; charset=utf-8";
    anfrage.inhalt = Listenanfrage;
    // Depth 1 asks for the folder and its direct entries; archives in subfolders are not listed.
    anfrage.kopfzeilen = {{"Depth", "1"}};
    anfrage.zeitlimit_ms = optionen_.Zeitlimit_Liste_ms;
    // Names only: tens of thousands of archives list in a few tens of MB.
    anfrage.groessenlimit = 64LL * 1024 * 1024;
    http_.senden(anfrage, this, [this](const Http_Ergebnis& e) { Liste_Erhalten(e); });
  }

private:
  Http_Anfrage Anfrage(const QUrl& adresse) const {
    Http_Anfrage anfrage;
    anfrage.adresse = adresse;
    anfrage.benutzer = benutzer_;
    anfrage.passwort = passwort_;
    return anfrage;
  }

  static Freigabeergebnis Fehlschlag(const QString& fehler) {
    Freigabeergebnis ergebnis;
    ergebnis.Fehler = fehler;
    return ergebnis;
  }

  void Liste_Erhalten(const Http_Ergebnis& e) {
    if (!e.ok()) {
      if (e.status == 401) {
        Freigabeergebnis abgelehnt = Fehlschlag(
            QStringLiteral("Anmeldung an der Freigabe abgelehnt: Benutzername oder App-Passwort stimmen nicht."));
        abgelehnt.Abgelehnt = true;
        return Beenden(std::move(abgelehnt));
      }
      if (e.status == 404)
        return Beenden(
            Fehlschlag(QStringLiteral("Die Freigabe wurde nicht gefunden (HTTP-Fehler 404): "
                                      "Stimmt der Pfad?")));
      return Beenden(Fehlschlag(QStringLiteral("Die Freigabe kann nicht gelesen werden: ") + e.fehler + u'.'));
    }
    // A WebDAV server answers PROPFIND with 207 (Multi-Status). Any other status that passed ok()
    // carries no listing, so its body is not parsed.
    if (e.status != 207)
      return Beenden(Fehlschlag(
          QStringLiteral("Die Adresse antwortet nicht als WebDAV-Freigabe (HTTP-Status %1).").arg(e.status)));
    // The worker gets copies and not this object, so it shares no state with it. The path is
    // passed decoded because Mehrfachstatus_Lesen compares it with decoded paths.
    Im_Hintergrund(
        this,
        [antwort = e.inhalt, pfad = ordner_.path(QUrl::FullyDecoded), cache = cache_,
         grenze = optionen_.Groessenlimit] { return Planen(antwort, pfad, cache, grenze); },
        [this](Abrufplan plan) { Plan_Erhalten(std::move(plan)); });
  }

  void Plan_Erhalten(Abrufplan plan) {
    if (!plan.Fehler.isEmpty()) return Beenden(Fehlschlag(plan.Fehler));
    Log(QStringLiteral("Klassenfreigabe - %1: %2 Dateien, %3 neueste Archive, %4 zu laden")
            .arg(ordner_.toDisplayString())
            .arg(plan.Gelistet)
            .arg(plan.Neueste)
            .arg(plan.Laden.size()));
    ergebnis_.Ordner = cache_;
    ergebnis_.Probleme = std::move(plan.Probleme);
    warteschlange_ = std::move(plan.Laden);
    Naechste_Starten();
  }

  // Fills the free slots and ends the opening once nothing is queued or running. With 4 slots and
  // 6 names, 4 start at once and each of the first two to finish starts one more. If the cache
  // already holds everything, the queue is empty from the start and Beenden follows directly.
  void Naechste_Starten() {
    // At least one slot: with a Gleichzeitig of 0 the loop would start nothing while the queue
    // stayed full, and fertig would never be called.
    while (laufend_ < std::max(1, optionen_.Gleichzeitig) && !warteschlange_.empty()) {
      const QString name = warteschlange_.front();
      warteschlange_.pop_front();
      // Checked where the file is written, whatever the listing let through.
      if (!Einfacher_Dateiname(name)) {
        ergebnis_.Probleme.push_back({name, QStringLiteral("Der Name ist kein einfacher Dateiname dieses "
                                                           "Ordners; das Archiv wird nicht geladen.")});
        continue;
      }
      Http_Anfrage anfrage = Anfrage(Archivadresse(ordner_, name));
      anfrage.zeitlimit_ms = optionen_.Zeitlimit_Archiv_ms;
      anfrage.groessenlimit = optionen_.Groessenlimit;
      anfrage.ziel_datei = QDir(cache_).filePath(name);  // written whole or not at all
      ++laufend_;
      http_.senden(anfrage, this, [this, name](const Http_Ergebnis& e) { Archiv_Erhalten(name, e); });
    }
    if (laufend_ == 0 && warteschlange_.empty()) Beenden(std::exchange(ergebnis_, {}));
  }

  // A failed archive becomes a problem entry and does not stop the others. The slot must be given
  // back before Naechste_Starten, which otherwise would neither refill it nor see the end.
  void Archiv_Erhalten(const QString& name, const Http_Ergebnis& e) {
    --laufend_;
    if (e.ok()) {
      ++ergebnis_.Geladen;
    } else {
      // Told apart by the message text, so Antwort_Zu_Gross has to match the Http_Client's wording
      // exactly; otherwise the general reason appears.
      const QString grund = e.fehler == Antwort_Zu_Gross
                                ? Zu_Gross(optionen_.Groessenlimit)
                                : QStringLiteral("Das Archiv kann nicht geladen werden: ") + e.fehler + u'.';
      Log(QStringLiteral("Klassenfreigabe - nicht geladen: ") + name + QStringLiteral(": ") + grund);
      ergebnis_.Probleme.push_back({name, grund});
    }
    Naechste_Starten();
  }

  // Last: fertig may delete the caller's context and with it this object.
  void Beenden(Freigabeergebnis ergebnis) {
    if (!ergebnis.Fehler.isEmpty())
      Log(QStringLiteral("Klassenfreigabe - %1: %2").arg(ordner_.toDisplayString(), ergebnis.Fehler));
    std::sort(ergebnis.Probleme.begin(), ergebnis.Probleme.end(),
              [](const Archivproblem& a, const Archivproblem& b) { return a.Archiv < b.Archiv; });
    passwort_.clear();
    // Taken out of the member first, so the call below runs on a local copy and still works if
    // this object is deleted meanwhile; a second Beenden would find it empty. deleteLater is used
    // because this runs inside the object's own methods.
    Freigabe_Fertig fertig = std::exchange(fertig_, nullptr);
    deleteLater();
    if (fertig) fertig(ergebnis);
  }

  Http_Client& http_;
  const QUrl ordner_;
  const QString benutzer_;
  QString passwort_;
  Freigabe_Fertig fertig_;
  const Freigabeoptionen optionen_;
  const QString cache_;
  std::deque<QString> warteschlange_;
  // Downloads under way: raised before each request is sent, lowered in Archiv_Erhalten.
  int laufend_ = 0;
  Freigabeergebnis ergebnis_;
};

}  // namespace

// Credentials go through the server's challenge only; the trailing "/" lets
// the listing's own entry be known.
QUrl Ordneradresse(const QUrl& adresse) {
  QUrl ordner = adresse.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
  // Kept encoded, so that a "%2F" within a folder's name does not turn into a separator.
  const QString pfad = ordner.path(QUrl::FullyEncoded);
  if (!pfad.endsWith(QLatin1Char('/'))) ordner.setPath(pfad + QLatin1Char('/'), QUrl::TolerantMode);
  return ordner;
}

// Joins the two with single slashes, whatever the teacher typed: a base path "/dav/" and "/Klasse
// 5//Übung/" give "/dav/Klasse%205/%C3%9Cbung/". Each part is encoded by itself, which keeps the
// "/" between them. An empty pfad gives the base folder.
QUrl Freigabeadresse(const QString& basis, const QString& pfad) {
  QUrl adresse(basis.trimmed(), QUrl::TolerantMode);
  QString weg = adresse.path(QUrl::FullyEncoded);
  while (weg.endsWith(QLatin1Char('/'))) weg.chop(1);
  for (const QString& teil : pfad.trimmed().split(QLatin1Char('/'), Qt::SkipEmptyParts))
    weg += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(teil));
  adresse.setPath(weg + QLatin1Char('/'), QUrl::TolerantMode);
  return adresse;
}

QString Cacheordner(const Freigabe& freigabe, const QString& wurzel) {
  const QString basis = wurzel.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : wurzel;
  // Built from the normalised address, so the same folder with or without its last "/" shares one
  // cache. An encoded address holds no line break, which keeps address and user apart.
  const QByteArray schluessel =
      (Ordneradresse(freigabe.Adresse).toString(QUrl::FullyEncoded) + QLatin1Char('\n') + freigabe.Benutzer).toUtf8();
  // Hex digits make a valid folder name out of any address; 32 of the 64 are kept. Changing the
  // key or the length leaves existing cache folders unused.
  const QByteArray kennung = QCryptographicHash::hash(schluessel, QCryptographicHash::Sha256).toHex().left(32);
  return QDir(basis).filePath(QStringLiteral("Freigaben/") + QString::fromLatin1(kennung));
}

void Freigabe_Oeffnen(const Freigabe& freigabe, const QString& passwort, Http_Client& http, QObject* kontext,
                      Freigabe_Fertig fertig, const Freigabeoptionen& optionen) {
  Q_ASSERT(kontext);
  (new Oeffnung(freigabe, passwort, http, kontext, std::move(fertig), optionen))->Starten();
}
