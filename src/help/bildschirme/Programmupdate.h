#pragma once
#include <QObject>
#include <QString>
#include <functional>

#include "oberflaeche/Wartecursor.h"

struct Http_Ergebnis;

// The program update: version file, question, both archives downloaded and
// verified before anything is extracted from them, the updater started,
// then the orderly end. Each step waits for its download without blocking
// the window (busy cursor). Deletes itself once it has finished; beendet()
// reports that, also when the update stopped at a failure.
class Programmupdate : public QObject {
  Q_OBJECT
public:
  Programmupdate(QString laufende_version, QObject* eltern);
  void starten();

  static constexpr const char* Updateordner = "Update";
  static constexpr const char* Updater = "UpdateZendrabel.exe";

signals:
  void beendet();

private:
  void Version_Pruefen(const QString& veroeffentlicht);
  void Archiv_Holen(int nummer);
  void Signatur_Holen(int nummer, const QByteArray& archiv);
  void Archiv_Einspielen(int nummer, const QByteArray& archiv);
  void Updater_Starten();
  void Fehlgeschlagen(const QString& grund);
  void Nicht_Ueberprueft(const QString& datei, const QString& grund);
  void Holen(const QString& datei, qint64 groessenlimit, std::function<void(const Http_Ergebnis&)> weiter);
  void Beenden();

  QString laufende_version_;
  Wartecursor warten_;
};
