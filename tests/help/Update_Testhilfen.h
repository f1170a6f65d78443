/*
 * Provides what the update tests need from outside: minisign key pairs and signatures, ZIP
 * archives built entry by entry, and a listing of a folder. Keys and archives are made in
 * temporary folders, and the functions hand back bytes, so callers do not deal with those files.
 * Fixtures derive from Mit_Testschluesseln to share two key pairs across a suite.
 */
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "support/Test_Ordner.h"

// Runs the real minisign tool.
inline void Minisign(const QStringList& argumente) {
  QProcess prozess;
  prozess.start(QStringLiteral(ZENDRABEL_MINISIGN), argumente);
  // Also false if the tool could not be started. ASSERT leaves only this function, so the caller
  // goes on after a failure.
  ASSERT_TRUE(prozess.waitForFinished(30000));
  ASSERT_EQ(prozess.exitCode(), 0) << prozess.readAllStandardError().toStdString();
}

// A key pair made by minisign for this test, without a password.
class Minisign_Schluessel {
public:
  Minisign_Schluessel() {
    // -G makes a key pair and -W leaves out the password, so the tool does not stop to ask for
    // one. The folder is a member and exists before this body runs.
    Minisign({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), pub(), QStringLiteral("-s"), sec()});
  }
  QString pub() const { return ordner_.filePath(QStringLiteral("schluessel.pub")); }
  QString sec() const { return ordner_.filePath(QStringLiteral("schluessel.key")); }
  QString oeffentlich() const { return QString::fromUtf8(Datei_Lesen(pub())); }

  // Signs the bytes and returns the ".minisig" file.
  QByteArray signieren(const QByteArray& daten, bool legacy = false) const {
    const QString datei = ordner_.filePath(QStringLiteral("daten"));
    // Each call reuses the same file names, so the signature is read back before returning.
    Datei_Schreiben(datei, daten);
    QStringList argumente = {QStringLiteral("-S"),
                             QStringLiteral("-s"),
                             sec(),
                             QStringLiteral("-m"),
                             datei,
                             QStringLiteral("-t"),
                             QStringLiteral("Zendrabel Testpaket")};
    // -l asks for the legacy form, which signs the data itself instead of its hash.
    if (legacy) argumente << QStringLiteral("-l");
    Minisign(argumente);
    return Datei_Lesen(datei + QStringLiteral(".minisig"));
  }

private:
  // Deleted with both key files when the object goes, so keys can be read and used only during its
  // lifetime.
  QTemporaryDir ordner_;
};

// The test suite's two key pairs, made once per suite (minisign takes its
// time): the update's own and a foreign one.
class Mit_Testschluesseln : public ::testing::Test {
public:
  static void SetUpTestSuite() {
    schluessel = new Minisign_Schluessel;
    fremd = new Minisign_Schluessel;
  }
  static void TearDownTestSuite() {
    delete schluessel;
    delete fremd;
    schluessel = fremd = nullptr;
  }
  // Shared by the tests of a suite and null outside its run, so it must not be used before
  // SetUpTestSuite().
  inline static Minisign_Schluessel* schluessel = nullptr;
  inline static Minisign_Schluessel* fremd = nullptr;
};

struct Zipeintrag {
  // A trailing slash makes the entry a folder; inhalt and verweis are then ignored.
  QString name;
  QByteArray inhalt;
  bool verweis = false;  // a symbolic link whose target is inhalt
};

// Writes a ZIP archive with libzip, entries exactly as named.
inline QByteArray Zip_Erstellen(const std::vector<Zipeintrag>& eintraege) {
  QTemporaryDir ordner;
  const QByteArray pfad = QFile::encodeName(ordner.filePath(QStringLiteral("a.zip")));
  int fehler = 0;
  zip_t* archiv = zip_open(pfad.constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
  EXPECT_NE(archiv, nullptr);
  // ASSERT cannot be used in a function that returns a value, so a failure gives an empty array.
  if (!archiv) return {};
  for (const Zipeintrag& e : eintraege) {
    const QByteArray name = e.name.toUtf8();
    if (name.endsWith('/')) {
      EXPECT_GE(zip_dir_add(archiv, name.constData(), ZIP_FL_ENC_UTF_8), 0);
      continue;
    }
    // The buffer is read at zip_close; the data live until then.
    void* kopie = malloc(static_cast<size_t>(e.inhalt.size()) + 1);
    memcpy(kopie, e.inhalt.constData(), static_cast<size_t>(e.inhalt.size()));
    // The final 1 hands the buffer to libzip, which releases it with free(); that is why it comes
    // from malloc. The extra byte keeps the allocation above zero for empty contents.
    zip_source_t* quelle = zip_source_buffer(archiv, kopie, static_cast<zip_uint64_t>(e.inhalt.size()), 1);
    const zip_int64_t index = zip_file_add(archiv, name.constData(), quelle, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    EXPECT_GE(index, 0);
    // The Unix file mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF,
    // stored as 0xA1FF0000. The cast to unsigned comes before the shift, which would overflow a
    // signed int.
    if (e.verweis)
      zip_file_set_external_attributes(archiv, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  // The archive is written only here, so the file can be read back only afterwards.
  EXPECT_EQ(zip_close(archiv), 0);
  return Datei_Lesen(QFile::decodeName(pfad));
}

// Found by GoogleTest when a comparison fails; prints a list as {Update, Update/bin}.
inline void PrintTo(const QStringList& liste, std::ostream* os) {
  *os << '{' << liste.join(QStringLiteral(", ")).toStdString() << '}';
}

// Every file below the folder, relative, sorted.
inline QStringList Dateien_Unter(const QString& ordner) {
  QStringList liste;
  const QDir wurzel(QFileInfo(ordner).absoluteFilePath());
  // A lambda cannot call itself by name, so it receives itself as selbst.
  const auto alle = [&](auto&& selbst, const QString& unter) -> void {
    for (const QFileInfo& info :
         QDir(unter).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)) {
      liste << wurzel.relativeFilePath(info.absoluteFilePath());
      // Folders are listed as well as entered. Links are listed but not followed, which keeps the
      // walk inside the folder and out of loops.
      if (info.isDir() && !info.isSymLink()) selbst(selbst, info.filePath());
    }
  };
  alle(alle, ordner);
  liste.sort();
  return liste;
}
