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

namespace {

// A read-only connection with one read transaction: the change counter read
// inside it belongs to everything read in it. Throws for a file in WAL mode,
// whose counter does not tell a change.
struct Vorlaufsitzung {
  explicit Vorlaufsitzung(const QString& datei) : con(Verbindung_Oeffnen(datei, SQLite::OPEN_READONLY)) {
    // Each part reads most pages once: a cache as large as the file would
    // only grow the start's memory by the file's size (and its time by
    // allocating it) for pages never read again.
    con.exec("PRAGMA cache_size = -256");
    SQLite::Statement modus(con, "PRAGMA journal_mode");
    if (!modus.executeStep() || modus.getColumn(0).getString() == "wal") throw std::runtime_error("WAL");
    modus.reset();
    lesen.emplace(con);
    // BEGIN takes no lock yet: the first read does, and the counter is read after it.
    con.exec("SELECT count(*) FROM sqlite_schema");
    const std::optional<quint32> gelesen = Aenderungszaehler(datei);
    if (!gelesen) throw std::runtime_error("Kopf");
    zaehler = *gelesen;
  }
  SQLite::Database con;
  std::optional<SQLite::Transaction> lesen;
  quint32 zaehler = 0;
};

}  // namespace

template <typename T>
template <typename Lesen>
Oeffnungsvorlauf::Teil<T>::Teil(const QString& datei, Lesen lesen)
    : job_([datei, lesen]() -> std::optional<Gelesen> {
        try {
          Vorlaufsitzung sitzung(datei);
          Gelesen gelesen{sitzung.zaehler, lesen(sitzung.con)};
          // The lock goes back before the part is handed over: whoever
          // takes it may write at once.
          sitzung.lesen->commit();
          return gelesen;
        } catch (const std::exception&) {
          // Whatever could not be read here (also damage the check reports),
          // the opening reads and reports itself.
          return std::nullopt;
        }
      }) {}

template <typename T>
const T* Oeffnungsvorlauf::Teil<T>::Abholen(const QString& datei) {
  // When no worker has taken the part yet, the opening reads it here rather than wait for one.
  if (!abgeholt_) abgeholt_ = job_.Abwarten();
  if (!*abgeholt_ || Aenderungszaehler(datei) != (*abgeholt_)->zaehler) return nullptr;
  return &(*abgeholt_)->inhalt;
}

Oeffnungsvorlauf::Oeffnungsvorlauf(QString datei)
    : datei_(std::move(datei)),
      pruefung_(datei_, [](SQLite::Database& con) { return Vorlauf_Pruefung{Unversehrtheit_Lesen(con)}; }),
      befunde_(datei_,
               [](SQLite::Database& con) {
                 return Vorlauf_Befunde{Konsistenz_Suchen(con), Doppelte_Kastenzeilen_Suchen(con),
                                        Kastenzeilen_Beanstanden(con)};
               }),
      katalog_(datei_, [](SQLite::Database& con) { return Vorlauf_Katalog{Katalog_Lesen(con)}; }) {}

const Vorlauf_Pruefung* Oeffnungsvorlauf::Pruefung() { return pruefung_.Abholen(datei_); }

const Vorlauf_Befunde* Oeffnungsvorlauf::Befunde() { return befunde_.Abholen(datei_); }

const Vorlauf_Katalog* Oeffnungsvorlauf::Katalog() { return katalog_.Abholen(datei_); }
