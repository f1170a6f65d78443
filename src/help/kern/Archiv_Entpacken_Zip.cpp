// The module of the unpacking: libzip and what it brings are loaded with the
// first program update, not at every start.
#include "help/kern/Archiv_Entpacken.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Dateien.h"
#include "platform/Protokoll.h"

namespace {

struct Archiv_Schliessen {
  void operator()(zip_t* a) const { zip_discard(a); }
};
struct Eintrag_Schliessen {
  void operator()(zip_file_t* e) const { zip_fclose(e); }
};

struct Eintrag {
  zip_uint64_t index;
  QString name;
  bool ordner;
  zip_uint64_t gepackt;  // packed size, the measure of the ratio
};

Entpackergebnis Abgelehnt(const QString& grund) { return {false, grund}; }

const QString Nicht_Lesbar = QStringLiteral("Das Archiv ist nicht lesbar.");
const QString Zu_Gross = QStringLiteral("Das Archiv ist entpackt größer als erlaubt.");

// A file already in the folder may be a link that leads out of it.
bool Weg_Ohne_Verweis(const QString& ziel, const QString& name) {
  QString weg = ziel;
  for (const QString& teil : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    weg += QLatin1Char('/') + teil;
    if (QFileInfo(weg).isSymLink()) return false;
  }
  return true;
}

// What stands in the folder must let the entry in: the folders on its way
// are folders or missing, and a file does not land on a folder. Checked
// before anything is put in place, so that putting in place hardly fails.
QString Platz_Pruefen(const QString& ziel, const Eintrag& e) {
  const QStringList teile = e.name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString weg = ziel;
  for (qsizetype i = 0; i < teile.size(); ++i) {
    weg += QLatin1Char('/') + teile[i];
    const QFileInfo info(weg);
    if (!info.exists()) break;
    const bool letzter = i + 1 == teile.size();
    if (letzter && !e.ordner) {
      if (info.isDir()) return QStringLiteral("An der Stelle von ") + e.name + QStringLiteral(" steht ein Ordner.");
    } else if (!info.isDir()) {
      return QStringLiteral("Der Ordner für ") + e.name + QStringLiteral(" kann nicht angelegt werden.");
    }
  }
  return {};
}

Entpackergebnis Entpacken(const QString& archiv, const QString& ziel, const Entpackgrenzen& grenzen) {
  int fehler = 0;
  std::unique_ptr<zip_t, Archiv_Schliessen> a(zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &fehler));
  if (!a) return Abgelehnt(Nicht_Lesbar);

  // Every entry is checked before the first one is written.
  std::vector<Eintrag> eintraege;
  zip_uint64_t angegeben = 0;  // the sizes the headers give: a first, cheap refusal
  const zip_int64_t anzahl = zip_get_num_entries(a.get(), 0);
  for (zip_int64_t i = 0; i < anzahl; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* roh = zip_get_name(a.get(), index, ZIP_FL_ENC_GUESS);
    if (!roh) return Abgelehnt(Nicht_Lesbar);
    const QString name = QString::fromUtf8(roh);
    if (!Eintragsname_Sicher(name)) {
      Log(QStringLiteral("Archiv entpacken - unsicherer Eintrag abgelehnt: ") + name);
      return Abgelehnt(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag ") + name + QStringLiteral("."));
    }
    zip_uint8_t system = 0;
    zip_uint32_t attribute = 0;
    if (zip_file_get_external_attributes(a.get(), index, 0, &system, &attribute) != 0) return Abgelehnt(Nicht_Lesbar);
    const bool ordner = name.endsWith(QLatin1Char('/'));
    if (system == ZIP_OPSYS_UNIX) {
      const mode_t art = (attribute >> 16) & S_IFMT;
      if (art != 0 && art != S_IFREG && art != S_IFDIR) {
        Log(QStringLiteral("Archiv entpacken - Verweis oder Sonderdatei abgelehnt: ") + name);
        return Abgelehnt(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag ") + name + QStringLiteral("."));
      }
    }
    if (!Weg_Ohne_Verweis(ziel, name))
      return Abgelehnt(QStringLiteral("Im Ordner steht ein Verweis an der Stelle von ") + name + QStringLiteral("."));
    zip_stat_t angaben;
    if (zip_stat_index(a.get(), index, 0, &angaben) != 0) return Abgelehnt(Nicht_Lesbar);
    if (angaben.valid & ZIP_STAT_SIZE) {
      angegeben += std::min<zip_uint64_t>(angaben.size, static_cast<zip_uint64_t>(grenzen.Gesamtgroesse) + 1);
      if (angegeben > static_cast<zip_uint64_t>(grenzen.Gesamtgroesse)) {
        Log(QStringLiteral("Archiv entpacken - angegebene Größe über der Grenze: ") + archiv);
        return Abgelehnt(Zu_Gross);
      }
    }
    const Eintrag eintrag{index, name, ordner, (angaben.valid & ZIP_STAT_COMP_SIZE) ? angaben.comp_size : 0};
    if (const QString grund = Platz_Pruefen(ziel, eintrag); !grund.isEmpty()) return Abgelehnt(grund);
    eintraege.push_back(eintrag);
  }

  // Every file first goes whole into a folder of its own beside the
  // targets; only when all of them are there do they take their places.
  // Refused half-way, the folder goes and nothing stays behind.
  QTemporaryDir zwischenlager(ziel + QStringLiteral("/.Entpacken-XXXXXX"));
  if (!zwischenlager.isValid())
    return Abgelehnt(QStringLiteral("Im Ordner ") + ziel + QStringLiteral(" lässt sich nichts anlegen."));
  qint64 gesamt = 0;
  for (const Eintrag& e : eintraege) {
    if (e.ordner) continue;
    std::unique_ptr<zip_file_t, Eintrag_Schliessen> datei(zip_fopen_index(a.get(), e.index, 0));
    if (!datei) return Abgelehnt(Nicht_Lesbar);
    const qint64 gepackt =
        std::max<qint64>(1, static_cast<qint64>(std::min<zip_uint64_t>(e.gepackt, std::numeric_limits<qint64>::max())));
    qint64 entpackt = 0;
    QString grund;
    const Datenquelle quelle = [&](char* puffer, qint64 groesse) -> qint64 {
      const zip_int64_t gelesen = zip_fread(datei.get(), puffer, static_cast<zip_uint64_t>(groesse));
      if (gelesen < 0) {
        grund = Nicht_Lesbar;
        return -1;
      }
      entpackt += gelesen;
      gesamt += gelesen;
      if (gesamt > grenzen.Gesamtgroesse) {
        Log(QStringLiteral("Archiv entpacken - über %1 Bytes bei ").arg(grenzen.Gesamtgroesse) + e.name);
        grund = Zu_Gross;
        return -1;
      }
      if (entpackt > grenzen.Verhaeltnis_Ab && entpackt / gepackt > grenzen.Verhaeltnis) {
        Log(QStringLiteral("Archiv entpacken - über %1 zu 1 gepackt: ").arg(grenzen.Verhaeltnis) + e.name);
        grund = QStringLiteral("Der Eintrag ") + e.name + QStringLiteral(" ist ungewöhnlich stark gepackt.");
        return -1;
      }
      return gelesen;
    };
    const Schreibergebnis s = Datei_Schreiben_Atomar(zwischenlager.filePath(QString::number(e.index)), quelle);
    if (!s) return Abgelehnt(s.Grund.isEmpty() ? grund : s.Grund);
  }

  for (const Eintrag& e : eintraege) {
    const QString pfad = ziel + QLatin1Char('/') + e.name;
    if (e.ordner) {
      if (!QDir().mkpath(pfad))
        return Abgelehnt(QStringLiteral("Der Ordner ") + e.name + QStringLiteral(" kann nicht angelegt werden."));
      continue;
    }
    if (!QDir().mkpath(QFileInfo(pfad).path()))
      return Abgelehnt(QStringLiteral("Der Ordner für ") + e.name + QStringLiteral(" kann nicht angelegt werden."));
    const QString bereit = zwischenlager.filePath(QString::number(e.index));
    // A replaced file keeps its permissions, as it did when written in place.
    if (QFileInfo::exists(pfad)) QFile::setPermissions(bereit, QFile::permissions(pfad));
    if (std::rename(QFile::encodeName(bereit).constData(), QFile::encodeName(pfad).constData()) != 0) {
      Log(QStringLiteral("Archiv entpacken - ") + e.name + QStringLiteral(" nicht an seinen Platz gebracht: ") +
          QString::fromLocal8Bit(std::strerror(errno)));
      return Abgelehnt(QStringLiteral("Die Datei ") + e.name + QStringLiteral(" lässt sich nicht schreiben."));
    }
  }
  return {true, {}};
}

}  // namespace

extern "C" void zendrabel_archiv_entpacken(const QString* archiv, const QString* ziel, const Entpackgrenzen* grenzen,
                                           Entpackergebnis* ergebnis) {
  *ergebnis = Entpacken(*archiv, *ziel, *grenzen);
}
