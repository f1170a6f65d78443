/*
 * Reads a ZIP archive into a list of members that tests can compare with == and print on failure.
 */
#pragma once
#include <gtest/gtest.h>
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <ostream>
#include <vector>

// The members of an archive as libzip reads them: name, method, contents.
struct Mitglied {
  QString name;
  zip_uint16_t methode;
  QByteArray inhalt;
  time_t datum;
  // Compares the date too, so expected members need the exact modification time.
  bool operator==(const Mitglied&) const = default;
};
inline void PrintTo(const Mitglied& m, std::ostream* os) {
  *os << m.name.toStdString() << " (" << m.methode << ", " << m.datum << "): " << m.inhalt.toStdString();
}

// Returns the members in archive order. A file that cannot be opened marks the test as failed and
// gives an empty list.
inline std::vector<Mitglied> Mitglieder(const QString& pfad) {
  std::vector<Mitglied> mitglieder;
  int fehler = 0;
  // ZIP_CHECKCONS adds stricter consistency checks, so a damaged archive may be refused here.
  zip_t* a = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
  if (!a) {
    ADD_FAILURE() << "kein ZIP: " << pfad.toStdString();
    return mitglieder;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(a, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(a, static_cast<zip_uint64_t>(i), 0, &st);
    QByteArray inhalt(static_cast<qsizetype>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(a, static_cast<zip_uint64_t>(i), 0);
    // An empty member has nothing to read and keeps its empty array.
    if (st.size > 0) {
      EXPECT_EQ(zip_fread(f, inhalt.data(), st.size), static_cast<zip_int64_t>(st.size));
    }
    zip_fclose(f);
    mitglieder.push_back({QString::fromUtf8(st.name), st.comp_method, inhalt, st.mtime});
  }
  // Closes the archive without writing anything back.
  zip_discard(a);
  return mitglieder;
}
