// One pupil's diary archive read back: the four CSV members, checked so that
// only figures that add up reach the class table.
#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <memory>

#include "diary/Tagebuch.h"
#include "diary/Tagebuch_CSV.h"
#include "klasse/kern/Klassenstand.h"
#include "store/Laufergebnis.h"

namespace {

const char* const Dateiarten[4] = {"Tagebuch-Tage_", "Tagebuch-Details_", "Tagebuch-Parameter_",
                                   "Tagebuch-Karteikasten_"};

// The member names the export gave the archive's K and D.
QString Mitgliedname(const Tagebucharchiv& archiv, std::size_t art) {
  return QLatin1String(Dateiarten[art]) + archiv.Uploadkennung + QLatin1Char('_') + archiv.Uebungsset +
         QStringLiteral(".csv");
}

Archiv_Gelesen Abgelehnt(QString grund) { return Archiv_Gelesen{std::nullopt, std::move(grund)}; }

std::optional<qint64> Zahl(const QString& text) {
  bool ok = false;
  const qint64 zahl = text.toLongLong(&ok);
  if (!ok || zahl < 0) return std::nullopt;
  return zahl;
}

std::optional<int> Kleine_Zahl(const QString& text) {
  bool ok = false;
  const int zahl = text.toInt(&ok);
  if (!ok || zahl < 0) return std::nullopt;
  return zahl;
}

QDate Datum_Lesen(const QString& text) {
  if (text.size() != 10) return {};
  return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// A day's time " 5:07" / "125:07": only the form the diary writes.
std::optional<std::pair<qint64, qint64>> Tageszeit_Lesen(const QString& text) {
  const qsizetype doppelpunkt = text.indexOf(QLatin1Char(':'));
  if (doppelpunkt < 0) return std::nullopt;
  const auto minuten = Zahl(text.left(doppelpunkt).trimmed());
  const auto sekunden = Zahl(text.mid(doppelpunkt + 1));
  if (!minuten || !sekunden || *sekunden >= 60 || Tageszeit_Text(*minuten, *sekunden) != text) return std::nullopt;
  return std::pair(*minuten, *sekunden);
}

struct Pruefung {
  QString datei;
  QString Fehler(qsizetype zeile, const QString& grund) const {
    return datei + QStringLiteral(", Zeile ") + QString::number(zeile) + QStringLiteral(": ") + grund;
  }
};

QString Felderzahl(qsizetype ist, int soll) {
  return QStringLiteral("%1 statt %2 Felder.").arg(ist).arg(soll);
}

}  // namespace

Archiv_Gelesen Tagebuchdateien_Pruefen(const Tagebucharchiv& archiv, const std::array<QByteArray, 4>& dateien) {
  std::array<std::vector<QStringList>, 4> zeilen;
  for (std::size_t i = 0; i < 4; ++i) {
    Csv_Gelesen gelesen = CSV_Lesen(dateien[i]);
    if (!gelesen) return Abgelehnt(Mitgliedname(archiv, i) + QStringLiteral(": ") + *gelesen.Fehler);
    zeilen[i] = std::move(gelesen.Zeilen);
  }
  Schuelertagebuch tb;
  tb.Archiv = archiv;

  // Parameter first: the finished tasks are checked against the set's size.
  {
    const Pruefung p{Mitgliedname(archiv, 2)};
    const auto& z = zeilen[2];
    if (z.size() != 2)
      return Abgelehnt(p.datei + QStringLiteral(": %1 statt 2 Zeilen.").arg(z.size()));
    for (std::size_t i = 0; i < 2; ++i)
      if (z[i].size() != 2) return Abgelehnt(p.Fehler(static_cast<qsizetype>(i) + 1, Felderzahl(z[i].size(), 2)));
    if (z[0][0] != QLatin1String("Zendrabel-Version"))
      return Abgelehnt(p.Fehler(1, QStringLiteral("Zendrabel-Version erwartet.")));
    if (z[1][0] != QLatin1String("Gesamtaufgabenzahl"))
      return Abgelehnt(p.Fehler(2, QStringLiteral("Gesamtaufgabenzahl erwartet.")));
    const auto gesamt = Kleine_Zahl(z[1][1]);
    if (!gesamt) return Abgelehnt(p.Fehler(2, QStringLiteral("Die Gesamtaufgabenzahl ist keine Zahl.")));
    tb.Version = z[0][1];
    tb.Gesamtaufgabenzahl = *gesamt;
  }

  {
    const Pruefung p{Mitgliedname(archiv, 3)};
    qsizetype nummer = 0;
    for (const QStringList& z : zeilen[3]) {
      ++nummer;
      if (z.size() != 2) return Abgelehnt(p.Fehler(nummer, Felderzahl(z.size(), 2)));
      // Rowid_A is written as stored, even when hand-edited; Rowid_KK is a key.
      if (!Zahl(z[1])) return Abgelehnt(p.Fehler(nummer, QStringLiteral("Rowid_KK ist keine Zahl.")));
    }
    tb.Beantwortet = static_cast<int>(zeilen[3].size());
  }

  QHash<QString, std::size_t> tag_nach_datum;
  {
    const Pruefung p{Mitgliedname(archiv, 0)};
    tb.Tage.reserve(zeilen[0].size());
    QDate vorher;
    qsizetype nummer = 0;
    for (const QStringList& z : zeilen[0]) {
      ++nummer;
      if (z.size() != 6) return Abgelehnt(p.Fehler(nummer, Felderzahl(z.size(), 6)));
      const QDate datum = Datum_Lesen(z[0]);
      if (!datum.isValid()) return Abgelehnt(p.Fehler(nummer, QStringLiteral("Kein gültiges Datum: ") + z[0]));
      // Newest first, every day down to the first one, also those without practice.
      if (vorher.isValid() && datum != vorher.addDays(-1))
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Der Tag folgt nicht auf den vorigen (neuester zuerst).")));
      vorher = datum;
      Tageszeile tag;
      tag.Datum = z[0];
      const auto aufgaben = Zahl(z[1]), richtig = Zahl(z[2]), falsch = Zahl(z[3]);
      const auto fertig = Kleine_Zahl(z[5]);
      if (!aufgaben || !richtig || !falsch || !fertig)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Eine Zahl ist nicht lesbar.")));
      if (!Tageszeit_Lesen(z[4]))
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Die Übungszeit ist nicht lesbar: ") + z[4]));
      tag.Aufgaben = *aufgaben;
      tag.Richtig = *richtig;
      tag.Falsch = *falsch;
      tag.Zeit = z[4];
      tag.Fertig = *fertig;
      if (Summe_Begrenzt(tag.Richtig, tag.Falsch) != tag.Aufgaben)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Richtig und Falsch ergeben nicht die Aufgabenzahl.")));
      if (tag.Fertig > tb.Gesamtaufgabenzahl)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Mehr fertige Aufgaben als das Übungsset hat.")));
      // A task's box change dates it: a later day never has fewer finished tasks.
      if (!tb.Tage.empty() && tag.Fertig > tb.Tage.back().Fertig)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Fertige Aufgaben nehmen zum neueren Tag hin ab.")));
      tag_nach_datum.insert(tag.Datum, tb.Tage.size());
      tb.Tage.push_back(std::move(tag));
    }
    if (!tb.Tage.empty() && tb.Tage.front().Fertig > tb.Beantwortet)
      return Abgelehnt(p.Fehler(1, QStringLiteral("Mehr fertige Aufgaben als beantwortete Karteikastenzeilen.")));
  }

  {
    const Pruefung p{Mitgliedname(archiv, 1)};
    std::vector<Laufsumme> summen(tb.Tage.size());
    std::size_t tag_bisher = 0;
    tb.Laeufe.reserve(zeilen[1].size());
    qsizetype nummer = 0;
    for (const QStringList& z : zeilen[1]) {
      ++nummer;
      if (z.size() != 10) return Abgelehnt(p.Fehler(nummer, Felderzahl(z.size(), 10)));
      const auto tag = tag_nach_datum.constFind(z[0]);
      if (tag == tag_nach_datum.constEnd())
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Der Lauf gehört zu keinem Tag: ") + z[0]));
      // The runs come day by day in the order of the day rows.
      if (*tag < tag_bisher)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Der Lauf steht nicht bei seinem Tag.")));
      tag_bisher = *tag;
      Laufzeile lauf;
      lauf.Aufgabenblattnummer = z[1];
      lauf.Lernjahr = z[2];
      lauf.Aufgabenblattname = z[3];
      lauf.Uhrzeit = z[4];
      const auto aufgabenzahl = Kleine_Zahl(z[5]);
      if (!aufgabenzahl) return Abgelehnt(p.Fehler(nummer, QStringLiteral("Die Aufgabenzahl des Blatts ist keine Zahl.")));
      lauf.Aufgabenzahl = *aufgabenzahl;
      lauf.Bearbeitet = z[6];
      lauf.Richtig = z[7];
      lauf.Falsch = z[8];
      lauf.Dauer = z[9];
      // A run whose result the diary could not read has empty counts and
      // counts for nothing in its day, as in the diary itself.
      const bool leer = lauf.Bearbeitet.isEmpty() && lauf.Richtig.isEmpty() && lauf.Falsch.isEmpty() &&
                        lauf.Dauer.isEmpty();
      if (!leer) {
        const auto ergebnis = Laufergebnis_Lesen(lauf.Bearbeitet + QLatin1Char('-') + lauf.Richtig +
                                                 QLatin1Char('-') + lauf.Falsch + QLatin1Char('-') + lauf.Dauer);
        if (!ergebnis) return Abgelehnt(p.Fehler(nummer, QStringLiteral("Das Laufergebnis ist nicht lesbar.")));
        summen[*tag].dazu(*ergebnis);
      }
      tb.Laeufe.emplace_back(z[0], std::move(lauf));
    }
    for (std::size_t i = 0; i < tb.Tage.size(); ++i) {
      const Tageszeile& t = tb.Tage[i];
      const Laufsumme& s = summen[i];
      if (s.Aufgaben != t.Aufgaben || s.Richtig != t.Richtig || s.Falsch != t.Falsch ||
          Tageszeit_Text(s.Minuten, s.Sekunden) != t.Zeit)
        return Abgelehnt(p.datei + QStringLiteral(": Die Läufe vom ") + t.Datum +
                         QStringLiteral(" ergeben nicht die Zahlen des Tages."));
    }
  }
  return Archiv_Gelesen{std::move(tb), {}};
}

namespace {

struct Zip_Schliessen {
  void operator()(zip_t* a) const { zip_discard(a); }
};
struct Zipdatei_Schliessen {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

QString Oeffnungsfehler(int code) {
  switch (code) {
    case ZIP_ER_NOZIP:
      return QStringLiteral("Die Datei ist kein ZIP-Archiv.");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_MEMORY:
      return QStringLiteral("Das Archiv kann nicht gelesen werden.");
    default:
      return QStringLiteral("Das Archiv ist beschädigt.");
  }
}

}  // namespace

Archiv_Gelesen Archiv_Lesen(const QString& pfad, const Tagebucharchiv& archiv) {
  const QFileInfo info(pfad);
  if (!info.isFile()) return Abgelehnt(QStringLiteral("Das Archiv ist keine Datei."));
  // Looked at before opening: a huge file is never read.
  if (info.size() > Archiv_Hoechstgroesse)
    return Abgelehnt(QStringLiteral("Das Archiv ist größer als 100 MB und wird nicht geöffnet."));
  int code = 0;
  // Read-only: nothing is ever written into the folder.
  const std::unique_ptr<zip_t, Zip_Schliessen> zip(
      zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!zip) return Abgelehnt(Oeffnungsfehler(code));

  std::array<zip_uint64_t, 4> stellen{};
  std::array<zip_uint64_t, 4> groessen{};
  for (std::size_t i = 0; i < 4; ++i) {
    const QString name = Mitgliedname(archiv, i);
    const zip_int64_t stelle = zip_name_locate(zip.get(), name.toUtf8().constData(), 0);
    if (stelle < 0) return Abgelehnt(QStringLiteral("Im Archiv fehlt die Datei ") + name + QLatin1Char('.'));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(stelle), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
      return Abgelehnt(QStringLiteral("Die Datei ") + name + QStringLiteral(" im Archiv ist beschädigt."));
    // The declared size decides before a byte is unpacked (a zip bomb never gets going).
    if (st.size > static_cast<zip_uint64_t>(Tagebuchdatei_Hoechstgroesse))
      return Abgelehnt(QStringLiteral("Die Datei ") + name +
                       QStringLiteral(" wäre entpackt größer als 64 MB und wird nicht entpackt."));
    stellen[i] = static_cast<zip_uint64_t>(stelle);
    groessen[i] = st.size;
  }

  std::array<QByteArray, 4> dateien;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto beschaedigt = [&] {
      return Abgelehnt(QStringLiteral("Die Datei ") + Mitgliedname(archiv, i) +
                       QStringLiteral(" im Archiv ist beschädigt."));
    };
    const std::unique_ptr<zip_file_t, Zipdatei_Schliessen> datei(zip_fopen_index(zip.get(), stellen[i], 0));
    if (!datei) return beschaedigt();
    const auto groesse = static_cast<qsizetype>(groessen[i]);
    dateien[i].resize(groesse);
    qsizetype gelesen = 0;
    while (gelesen < groesse) {
      const zip_int64_t n =
          zip_fread(datei.get(), dateien[i].data() + gelesen, static_cast<zip_uint64_t>(groesse - gelesen));
      if (n <= 0) return beschaedigt();
      gelesen += static_cast<qsizetype>(n);
    }
    // Never more than declared.
    char mehr = 0;
    if (zip_fread(datei.get(), &mehr, 1) != 0) return beschaedigt();
  }
  return Tagebuchdateien_Pruefen(archiv, dateien);
}
