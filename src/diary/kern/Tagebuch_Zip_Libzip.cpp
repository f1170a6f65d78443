// The module of the diary's archive: libzip and what it brings are loaded
// with the first export, not at every start.
#include "diary/kern/Tagebuch_Zip.h"

#include <zip.h>

#include <QFile>
#include <memory>
#include <optional>

#include "platform/Hintergrund.h"
#include "platform/Protokoll.h"

namespace {

Schreibergebnis Gescheitert(const QString& pfad, const QString& grund) {
  Log(QStringLiteral("ZIP schreiben - Fehler: ") + pfad + QStringLiteral(": ") + grund);
  return {false, QStringLiteral("Das Archiv konnte nicht geschrieben werden.")};
}

QString Fehlertext(zip_error_t& fehler) {
  const QString text = QString::fromLocal8Bit(zip_error_strerror(&fehler));
  zip_error_fini(&fehler);
  return text;
}

// Adds a deflated member; the source is freed here when it cannot be added.
bool Hinzufuegen(zip_t* archiv, const QString& name, zip_source_t* quelle, time_t datum) {
  if (!quelle) return false;
  const zip_int64_t index = zip_file_add(archiv, name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(quelle);
    return false;
  }
  const auto i = static_cast<zip_uint64_t>(index);
  return zip_set_file_compression(archiv, i, ZIP_CM_DEFLATE, 0) == 0 && zip_file_set_mtime(archiv, i, datum, 0) == 0;
}

// One member deflated into an archive of its own in memory; the archive on
// disk then takes its compressed bytes as they are.
class Mitglied {
public:
  // Where no worker is free, the member is deflated when its result is asked for.
  Mitglied(Zipeintrag eintrag, time_t datum)
      : eintrag_(std::move(eintrag)), packen_(std::in_place, [this, datum] { return Packen(datum); }) {}
  Mitglied(const Mitglied&) = delete;
  Mitglied& operator=(const Mitglied&) = delete;
  ~Mitglied() {
    packen_.reset();  // waits for the deflating
    if (archiv_)
      zip_discard(archiv_);
    else if (speicher_)
      zip_source_free(speicher_);
  }

  const QString& Name() const { return eintrag_.name; }
  // Empty when packed, else why not.
  QString Ergebnis() {
    if (packen_) {
      grund_ = packen_->Abwarten();
      packen_.reset();
    }
    return grund_;
  }
  // The member as a source for another archive: whole, still compressed.
  zip_source_t* Quelle(zip_t* ziel) const { return zip_source_zip(ziel, archiv_, 0, 0, 0, -1); }

private:
  QString Packen(time_t datum) {
    zip_error_t fehler;
    zip_error_init(&fehler);
    speicher_ = zip_source_buffer_create(nullptr, 0, 0, &fehler);
    if (!speicher_) return Fehlertext(fehler);
    zip_t* schreiben = zip_open_from_source(speicher_, ZIP_TRUNCATE, &fehler);
    if (!schreiben) return Fehlertext(fehler);
    zip_source_keep(speicher_);  // the bytes outlive the writing archive
    // The bytes stay in eintrag_ until zip_close has read them.
    zip_source_t* quelle =
        zip_source_buffer(schreiben, eintrag_.inhalt.constData(), static_cast<zip_uint64_t>(eintrag_.inhalt.size()), 0);
    if (!Hinzufuegen(schreiben, eintrag_.name, quelle, datum) || zip_close(schreiben) != 0) {
      const QString grund = QString::fromLocal8Bit(zip_strerror(schreiben));
      zip_discard(schreiben);
      return grund;
    }
    archiv_ = zip_open_from_source(speicher_, ZIP_RDONLY, &fehler);
    if (!archiv_) return Fehlertext(fehler);
    zip_error_fini(&fehler);
    return {};
  }

  const Zipeintrag eintrag_;
  zip_source_t* speicher_ = nullptr;  // owned by archiv_ once that is open
  zip_t* archiv_ = nullptr;
  QString grund_;
  // Last: the job starts once everything it writes is in place.
  std::optional<Hintergrundjob<QString>> packen_;
};

class Libzip_Packer : public Zip_Packer::Umsetzung {
public:
  Libzip_Packer(std::size_t anzahl, time_t datum) : mitglieder_(anzahl), datum_(datum) {}
  void Packen(std::size_t platz, Zipeintrag eintrag) override;
  Schreibergebnis Schreiben(const QString& pfad) override;

private:
  std::vector<std::unique_ptr<Mitglied>> mitglieder_;
  time_t datum_;
};

void Libzip_Packer::Packen(std::size_t platz, Zipeintrag eintrag) {
  mitglieder_.at(platz) = std::make_unique<Mitglied>(std::move(eintrag), datum_);
}

Schreibergebnis Libzip_Packer::Schreiben(const QString& pfad) {
  QString grund;
  for (const auto& mitglied : mitglieder_) {
    const QString fehler = mitglied ? mitglied->Ergebnis() : QStringLiteral("Mitglied fehlt");
    if (grund.isEmpty()) grund = fehler;
  }
  if (!grund.isEmpty()) return Gescheitert(pfad, grund);

  int fehlercode = 0;
  zip_t* archiv = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehlercode);
  if (!archiv) {
    zip_error_t fehler;
    zip_error_init_with_code(&fehler, fehlercode);
    return Gescheitert(pfad, Fehlertext(fehler));
  }
  const auto abbrechen = [&] {
    const Schreibergebnis e = Gescheitert(pfad, QString::fromLocal8Bit(zip_strerror(archiv)));
    zip_discard(archiv);
    return e;
  };
  for (const auto& mitglied : mitglieder_)
    if (!Hinzufuegen(archiv, mitglied->Name(), mitglied->Quelle(archiv), datum_)) return abbrechen();
  // The members' own archives are read here; they live until the packer goes.
  if (zip_close(archiv) != 0) return abbrechen();
  return {};
}

}  // namespace

extern "C" Zip_Packer::Umsetzung* zendrabel_zip_packer_erzeugen(std::size_t anzahl, qint64 datum) {
  return new Libzip_Packer(anzahl, static_cast<time_t>(datum));
}
