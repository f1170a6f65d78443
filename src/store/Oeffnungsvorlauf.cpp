#include "store/Oeffnungsvorlauf.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QFile>
#include <QtEndian>

#include "store/Verbindung.h"

std::optional<quint32> Aenderungszaehler(const QString& datei) {
  QFile datei_lesen(datei);
  if (!datei_lesen.open(QIODevice::ReadOnly) || !datei_lesen.seek(24)) return std::nullopt;
  const QByteArray bytes = datei_lesen.read(4);
  if (bytes.size() != 4) return std::nullopt;
  return qFromBigEndian<quint32>(bytes.constData());
}

Oeffnungsvorlauf::Oeffnungsvorlauf(QString datei)
    : datei_(std::move(datei)),
      pruefung_zukunft_(pruefung_versprochen_.get_future()),
      befunde_zukunft_(befunde_versprochen_.get_future()),
      katalog_zukunft_(katalog_versprochen_.get_future()),
      lesen_([this] { Lesen(); }) {}

void Oeffnungsvorlauf::Lesen() {
  bool pruefung_gegeben = false;
  bool befunde_gegeben = false;
  try {
    // The check reads every page once: a cache as large as the file would
    // only grow the start's memory by the file's size (and its time by
    // allocating it) for pages never read again.
    SQLite::Database con = Verbindung_Oeffnen(datei_, SQLite::OPEN_READONLY);
    con.exec("PRAGMA cache_size = -256");
    // The change counter tells a change only while the file keeps a rollback journal.
    SQLite::Statement modus(con, "PRAGMA journal_mode");
    if (!modus.executeStep() || modus.getColumn(0).getString() == "wal") throw std::runtime_error("WAL");
    modus.reset();
    // One read transaction: the counter read inside it belongs to every part.
    SQLite::Transaction lesen(con);
    // First, alone: the opening waits for it before it writes anything.
    Teil<Vorlauf_Pruefung> pruefung;
    pruefung.inhalt.Befund = Unversehrtheit_Lesen(con);
    const std::optional<quint32> zaehler = Aenderungszaehler(datei_);
    if (!zaehler) throw std::runtime_error("Kopf");
    pruefung.zaehler = *zaehler;
    const bool unversehrt = pruefung.inhalt.Befund == QStringLiteral("ok");
    pruefung_versprochen_.set_value(std::move(pruefung));
    pruefung_gegeben = true;
    // A damaged file is refused; nothing more of it is read.
    if (!unversehrt) throw std::runtime_error("beschädigt");
    Teil<Vorlauf_Befunde> befunde;
    befunde.inhalt.Konsistenz = Konsistenz_Suchen(con);
    befunde.inhalt.Doppelte = Doppelte_Kastenzeilen_Suchen(con);
    befunde.inhalt.Kastenzeilen = Kastenzeilen_Beanstanden(con);
    befunde.zaehler = *zaehler;
    befunde_versprochen_.set_value(std::move(befunde));
    befunde_gegeben = true;
    Teil<Vorlauf_Katalog> katalog{*zaehler, {Katalog_Lesen(con)}};
    lesen.commit();
    katalog_versprochen_.set_value(std::move(katalog));
  } catch (const std::exception&) {
    // Whatever could not be read here, the opening reads and reports itself.
    if (!pruefung_gegeben) pruefung_versprochen_.set_value(std::nullopt);
    if (!befunde_gegeben) befunde_versprochen_.set_value(std::nullopt);
    katalog_versprochen_.set_value(std::nullopt);
  }
}

template <typename T>
const T* Oeffnungsvorlauf::Abholen(std::future<std::optional<Teil<T>>>& zukunft,
                                   std::optional<std::optional<Teil<T>>>& abgeholt) {
  if (!abgeholt) {
    // No worker free yet: the opening reads it here rather than wait for one.
    lesen_.Uebernehmen();
    abgeholt = zukunft.get();
  }
  if (!*abgeholt || Aenderungszaehler(datei_) != (*abgeholt)->zaehler) return nullptr;
  return &(*abgeholt)->inhalt;
}

const Vorlauf_Pruefung* Oeffnungsvorlauf::Pruefung() { return Abholen(pruefung_zukunft_, pruefung_); }

const Vorlauf_Befunde* Oeffnungsvorlauf::Befunde() { return Abholen(befunde_zukunft_, befunde_); }

const Vorlauf_Katalog* Oeffnungsvorlauf::Katalog() { return Abholen(katalog_zukunft_, katalog_); }
