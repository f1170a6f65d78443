// One pupil's diary archive read back: the four CSV members, checked so that
// only figures that add up reach the class table.
#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "diary/kern/Tagebuch.h"
#include "diary/kern/Tagebuch_CSV.h"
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

// Plain decimal digits, as the diary writes its numbers.
template <typename T>
std::optional<T> Zahl(const Csv_Feld& feld) {
  T zahl = 0;
  if (feld.anfang == feld.ende || feld.gequotet) return std::nullopt;
  const auto [ende, fehler] = std::from_chars(feld.anfang, feld.ende, zahl);
  if (fehler != std::errc() || ende != feld.ende || *feld.anfang == '-') return std::nullopt;
  return zahl;
}

// "YYYY-MM-DD" as the diary writes it.
QDate Datum_Lesen(const Csv_Feld& feld) {
  const std::string_view t(feld.anfang, static_cast<std::size_t>(feld.ende - feld.anfang));
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return {};
  const auto teil = [&](std::size_t ab, std::size_t laenge) -> int {
    int zahl = 0;
    const auto [ende, fehler] = std::from_chars(t.data() + ab, t.data() + ab + laenge, zahl);
    return fehler == std::errc() && ende == t.data() + ab + laenge && t[ab] != '-' && t[ab] != '+' ? zahl : -1;
  };
  const int jahr = teil(0, 4), monat = teil(5, 2), tag = teil(8, 2);
  if (jahr < 0 || monat < 0 || tag < 0) return {};
  return QDate(jahr, monat, tag);
}

// A day's time " 5:07" / "125:07": only the form the diary writes, minutes
// in at least two places (blank-padded), seconds in two.
std::optional<std::pair<qint64, qint64>> Tageszeit_Lesen(const Csv_Feld& feld) {
  const char* p = feld.anfang;
  const char* const ende = feld.ende;
  const bool blank = p < ende && *p == ' ';
  if (blank) ++p;
  const char* doppelpunkt = std::find(p, ende, ':');
  if (ende - doppelpunkt != 3) return std::nullopt;
  const auto minuten = Zahl<qint64>({p, doppelpunkt}), sekunden = Zahl<qint64>({doppelpunkt + 1, ende});
  if (!minuten || !sekunden || *sekunden >= 60) return std::nullopt;
  // No leading zero; a blank exactly before a single digit.
  const qsizetype stellen = doppelpunkt - p;
  if ((stellen > 1 && *p == '0') || blank != (stellen == 1)) return std::nullopt;
  return std::pair(*minuten, *sekunden);
}

// One text for equal bytes: a diary repeats its sheets, titles and counts in
// every run, and a class holds hundreds of diaries.
class Textvorrat {
public:
  QString Text(const Csv_Feld& feld) {
    auto [stelle, neu] =
        texte_.try_emplace(std::string_view(feld.anfang, static_cast<std::size_t>(feld.ende - feld.anfang)));
    if (neu) stelle->second = feld.Text();
    return stelle->second;
  }

private:
  std::unordered_map<std::string_view, QString> texte_;
};

// A run's result "N-R-F-MM:SS" from its four fields. The usual form is read
// in place; any other goes through the diary's own reader.
std::optional<Laufergebnis> Laufergebnis_Aus(const Csv_Feld& n, const Csv_Feld& r, const Csv_Feld& f,
                                             const Csv_Feld& dauer) {
  const auto aufgaben = Zahl<qint64>(n), richtig = Zahl<qint64>(r), falsch = Zahl<qint64>(f);
  const qsizetype d = dauer.ende - dauer.anfang;
  if (aufgaben && richtig && falsch && d == 5 && dauer.anfang[2] == ':') {
    const auto minuten = Zahl<qint64>({dauer.anfang, dauer.anfang + 2}),
               sekunden = Zahl<qint64>({dauer.anfang + 3, dauer.ende});
    if (minuten && sekunden) return Laufergebnis{*aufgaben, *richtig, *falsch, *minuten, *sekunden};
  }
  return Laufergebnis_Lesen(n.Text() + QLatin1Char('-') + r.Text() + QLatin1Char('-') + f.Text() + QLatin1Char('-') +
                            dauer.Text());
}

struct Pruefung {
  QString datei;
  QString Fehler(qsizetype zeile, const QString& grund) const {
    return datei + QStringLiteral(", Zeile ") + QString::number(zeile) + QStringLiteral(": ") + grund;
  }
  QString Csv_Fehler(const Csv_Leser& leser) const { return datei + QStringLiteral(": ") + *leser.Fehler(); }
};

QString Felderzahl(std::size_t ist, int soll) { return QStringLiteral("%1 statt %2 Felder.").arg(ist).arg(soll); }

}  // namespace

Archiv_Gelesen Tagebuchdateien_Pruefen(const Tagebucharchiv& archiv, const std::array<QByteArray, 4>& dateien,
                                       Laeufe_Behalten laeufe) {
  Schuelertagebuch tb;
  tb.Archiv = archiv;
  std::vector<Csv_Feld> z;

  // Parameter first: the finished tasks are checked against the set's size.
  {
    const Pruefung p{Mitgliedname(archiv, 2)};
    const Csv_Gelesen gelesen = CSV_Lesen(dateien[2]);
    if (!gelesen) return Abgelehnt(p.datei + QStringLiteral(": ") + *gelesen.Fehler);
    const auto& zeilen = gelesen.Zeilen;
    if (zeilen.size() != 2) return Abgelehnt(p.datei + QStringLiteral(": %1 statt 2 Zeilen.").arg(zeilen.size()));
    for (std::size_t i = 0; i < 2; ++i)
      if (zeilen[i].size() != 2)
        return Abgelehnt(
            p.Fehler(static_cast<qsizetype>(i) + 1, Felderzahl(static_cast<std::size_t>(zeilen[i].size()), 2)));
    if (zeilen[0][0] != QLatin1String("Zendrabel-Version"))
      return Abgelehnt(p.Fehler(1, QStringLiteral("Zendrabel-Version erwartet.")));
    if (zeilen[1][0] != QLatin1String("Gesamtaufgabenzahl"))
      return Abgelehnt(p.Fehler(2, QStringLiteral("Gesamtaufgabenzahl erwartet.")));
    bool ok = false;
    const int gesamt = zeilen[1][1].toInt(&ok);
    if (!ok || gesamt < 0) return Abgelehnt(p.Fehler(2, QStringLiteral("Die Gesamtaufgabenzahl ist keine Zahl.")));
    tb.Version = zeilen[0][1];
    tb.Gesamtaufgabenzahl = gesamt;
  }

  {
    const Pruefung p{Mitgliedname(archiv, 3)};
    Csv_Leser leser(dateien[3]);
    while (leser.Zeile(z)) {
      if (z.size() != 2) return Abgelehnt(p.Fehler(leser.Nummer(), Felderzahl(z.size(), 2)));
      // Rowid_A is written as stored, even when hand-edited; Rowid_KK is a key.
      if (!Zahl<qint64>(z[1])) return Abgelehnt(p.Fehler(leser.Nummer(), QStringLiteral("Rowid_KK ist keine Zahl.")));
      ++tb.Beantwortet;
    }
    if (leser.Fehler()) return Abgelehnt(p.Csv_Fehler(leser));
  }

  // The day rows by their date's bytes, for the runs.
  std::vector<std::string_view> tagesdaten;       // each day's date as its bytes, for the runs
  std::vector<std::pair<qint64, qint64>> zeiten;  // minutes and seconds of each day
  {
    const Pruefung p{Mitgliedname(archiv, 0)};
    Csv_Leser leser(dateien[0]);
    QDate vorher;
    while (leser.Zeile(z)) {
      const qsizetype nummer = leser.Nummer();
      if (z.size() != 6) return Abgelehnt(p.Fehler(nummer, Felderzahl(z.size(), 6)));
      Tageszeile tag;
      tag.Datum = z[0].Text();
      const QDate datum = Datum_Lesen(z[0]);
      if (!datum.isValid()) return Abgelehnt(p.Fehler(nummer, QStringLiteral("Kein gültiges Datum: ") + tag.Datum));
      // Newest first, every day down to the first one, also those without practice.
      if (vorher.isValid() && datum != vorher.addDays(-1))
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Der Tag folgt nicht auf den vorigen (neuester zuerst).")));
      vorher = datum;
      const auto aufgaben = Zahl<qint64>(z[1]), richtig = Zahl<qint64>(z[2]), falsch = Zahl<qint64>(z[3]);
      const auto fertig = Zahl<int>(z[5]);
      if (!aufgaben || !richtig || !falsch || !fertig)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Eine Zahl ist nicht lesbar.")));
      tag.Zeit = z[4].Text();
      const auto zeit = Tageszeit_Lesen(z[4]);
      if (!zeit) return Abgelehnt(p.Fehler(nummer, QStringLiteral("Die Übungszeit ist nicht lesbar: ") + tag.Zeit));
      zeiten.push_back(*zeit);
      tag.Aufgaben = *aufgaben;
      tag.Richtig = *richtig;
      tag.Falsch = *falsch;
      tag.Fertig = *fertig;
      if (Summe_Begrenzt(tag.Richtig, tag.Falsch) != tag.Aufgaben)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Richtig und Falsch ergeben nicht die Aufgabenzahl.")));
      if (tag.Fertig > tb.Gesamtaufgabenzahl)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Mehr fertige Aufgaben als das Übungsset hat.")));
      // A task's box change dates it: a later day never has fewer finished tasks.
      if (!tb.Tage.empty() && tag.Fertig > tb.Tage.back().Fertig)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Fertige Aufgaben nehmen zum neueren Tag hin ab.")));
      tagesdaten.emplace_back(z[0].anfang, static_cast<std::size_t>(z[0].ende - z[0].anfang));
      tb.Tage.push_back(std::move(tag));
    }
    if (leser.Fehler()) return Abgelehnt(p.Csv_Fehler(leser));
    if (!tb.Tage.empty() && tb.Tage.front().Fertig > tb.Beantwortet)
      return Abgelehnt(p.Fehler(1, QStringLiteral("Mehr fertige Aufgaben als beantwortete Karteikastenzeilen.")));
  }

  {
    const Pruefung p{Mitgliedname(archiv, 1)};
    std::vector<Laufsumme> summen(tb.Tage.size());
    std::size_t tag_bisher = 0;
    bool erster_lauf = true;
    Textvorrat vorrat;
    if (laeufe == Laeufe_Behalten::Ja) tb.Laeufe.reserve(static_cast<std::size_t>(dateien[1].count("\r\n")));
    std::optional<std::pair<std::size_t, Csv_Feld>> fruehester;  // day and time of day
    Csv_Leser leser(dateien[1]);
    while (leser.Zeile(z)) {
      const qsizetype nummer = leser.Nummer();
      if (z.size() != 10) return Abgelehnt(p.Fehler(nummer, Felderzahl(z.size(), 10)));
      // The runs come day by day in the order of the day rows: the day is the
      // current one or a later row.
      const std::string_view datum(z[0].anfang, static_cast<std::size_t>(z[0].ende - z[0].anfang));
      std::size_t stelle = tag_bisher;
      while (stelle < tagesdaten.size() && tagesdaten[stelle] != datum) ++stelle;
      if (stelle == tagesdaten.size()) {
        if (std::find(tagesdaten.begin(), tagesdaten.end(), datum) == tagesdaten.end())
          return Abgelehnt(p.Fehler(nummer, QStringLiteral("Der Lauf gehört zu keinem Tag: ") + z[0].Text()));
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Der Lauf steht nicht bei seinem Tag.")));
      }
      if (erster_lauf || stelle != tag_bisher) ++tb.Lauftage;
      erster_lauf = false;
      tag_bisher = stelle;
      // The earliest run as the store's min(Zeitpunkt): the oldest day, then
      // the smallest time of day (within a day the runs go by learning year).
      const std::string_view uhrzeit(z[4].anfang, static_cast<std::size_t>(z[4].ende - z[4].anfang));
      if (!fruehester || stelle > fruehester->first ||
          (stelle == fruehester->first &&
           uhrzeit < std::string_view(fruehester->second.anfang,
                                      static_cast<std::size_t>(fruehester->second.ende - fruehester->second.anfang))))
        fruehester = std::pair(stelle, z[4]);
      const auto aufgabenzahl = Zahl<int>(z[5]);
      if (!aufgabenzahl)
        return Abgelehnt(p.Fehler(nummer, QStringLiteral("Die Aufgabenzahl des Blatts ist keine Zahl.")));
      // A run whose result the diary could not read has empty counts and
      // counts for nothing in its day, as in the diary itself.
      const bool leer = std::all_of(z.begin() + 6, z.end(), [](const Csv_Feld& f) { return f.anfang == f.ende; });
      if (!leer) {
        const auto ergebnis = Laufergebnis_Aus(z[6], z[7], z[8], z[9]);
        if (!ergebnis) return Abgelehnt(p.Fehler(nummer, QStringLiteral("Das Laufergebnis ist nicht lesbar.")));
        summen[stelle].dazu(*ergebnis);
      }
      if (laeufe == Laeufe_Behalten::Nein) continue;
      Laufzeile lauf;
      lauf.Aufgabenblattnummer = vorrat.Text(z[1]);
      lauf.Lernjahr = vorrat.Text(z[2]);
      lauf.Aufgabenblattname = vorrat.Text(z[3]);
      lauf.Uhrzeit = z[4].Text();
      lauf.Aufgabenzahl = *aufgabenzahl;
      lauf.Bearbeitet = vorrat.Text(z[6]);
      lauf.Richtig = vorrat.Text(z[7]);
      lauf.Falsch = vorrat.Text(z[8]);
      lauf.Dauer = vorrat.Text(z[9]);
      tb.Laeufe.emplace_back(tb.Tage[stelle].Datum, std::move(lauf));
    }
    if (leser.Fehler()) return Abgelehnt(p.Csv_Fehler(leser));
    if (fruehester) tb.Erster_Lauf = tb.Tage[fruehester->first].Datum + QLatin1Char(' ') + fruehester->second.Text();
    for (std::size_t i = 0; i < tb.Tage.size(); ++i) {
      const Tageszeile& t = tb.Tage[i];
      const Laufsumme& s = summen[i];
      if (s.Aufgaben != t.Aufgaben || s.Richtig != t.Richtig || s.Falsch != t.Falsch ||
          std::pair(s.Minuten, s.Sekunden) != zeiten[i])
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

Archiv_Gelesen Archiv_Lesen(const QString& pfad, const Tagebucharchiv& archiv, Laeufe_Behalten laeufe) {
  const QFileInfo info(pfad);
  if (!info.isFile()) return Abgelehnt(QStringLiteral("Das Archiv ist keine Datei."));
  // Looked at before opening: a huge file is never read.
  if (info.size() > Archiv_Hoechstgroesse)
    return Abgelehnt(QStringLiteral("Das Archiv ist größer als 100 MB und wird nicht geöffnet."));
  int code = 0;
  // Read-only: nothing is ever written into the folder. The members' CRCs
  // and the checks of their figures find damage; the headers are not compared
  // beforehand.
  const std::unique_ptr<zip_t, Zip_Schliessen> zip(zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &code));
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
  return Tagebuchdateien_Pruefen(archiv, dateien, laeufe);
}
