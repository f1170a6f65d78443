#include <gtest/gtest.h>

#include "klasse/kern/Archivwahl.h"

namespace {

TEST(Archivname_Lesen, TeiltDenNamenInSeineTeile) {
  struct Fall {
    const char* datei;
    const char* kennung;  // nullptr: not a readable archive name
    const char* schueler = nullptr;
    const char* set = nullptr;
    const char* zeit = nullptr;
  };
  const Fall faelle[] = {
      {"Tagebuch_Abc.Xyz_004711_zendrabel-aufgaben_2024-12-11_140309.zip", "Abc.Xyz_004711", "Abc Xyz",
       "zendrabel-aufgaben", "2024-12-11T14:03:09"},
      // blanks in the names, "_" in the set's name
      {"Tagebuch_Anna Lena.von Berg_012345_klasse_7b_2025-01-31_080000.zip", "Anna Lena.von Berg_012345",
       "Anna Lena von Berg", "klasse_7b", "2025-01-31T08:00:00"},
      {"Tagebuch_Abc.Xyz_004711__2024-12-11_140309.zip", nullptr, nullptr, nullptr, nullptr},  // no set
      {"Tagebuch_AbcXyz_004711_set_2024-12-11_140309.zip", nullptr, nullptr, nullptr,
       nullptr},  // no "." between the names
      {"Tagebuch_Abc.Xyz_04711_set_2024-12-11_140309.zip", nullptr, nullptr, nullptr, nullptr},   // five digits
      {"Tagebuch_Abc.Xyz_004711_set_2024-02-30_140309.zip", nullptr, nullptr, nullptr, nullptr},  // no such day
      {"Tagebuch_Abc.Xyz_004711_set_2024-12-11_250000.zip", nullptr, nullptr, nullptr, nullptr},  // no such hour
      {"Tagebuch_Abc.Xyz_004711_set_2024-12-11_140309.zip.part", nullptr, nullptr, nullptr, nullptr},
      {"Tagebuch-Tage_Abc.Xyz_004711_set.csv", nullptr, nullptr, nullptr, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    const auto archiv = Archivname_Lesen(QString::fromUtf8(f.datei));
    ASSERT_EQ(archiv.has_value(), f.kennung != nullptr);
    if (!archiv) continue;
    EXPECT_EQ(archiv->Datei, QString::fromUtf8(f.datei));
    EXPECT_EQ(archiv->Uploadkennung, QString::fromUtf8(f.kennung));
    EXPECT_EQ(archiv->Schueler, QString::fromUtf8(f.schueler));
    EXPECT_EQ(archiv->Uebungsset, QString::fromUtf8(f.set));
    EXPECT_EQ(archiv->Zeitpunkt, QDateTime::fromString(QString::fromUtf8(f.zeit), Qt::ISODate));
  }
}

TEST(Neueste_Waehlen, NimmtJeSchuelerUndSetDasNeuesteUndNenntDieProbleme) {
  const QStringList dateien = {
      QStringLiteral("Tagebuch_Ben.Alt_000002_set_2024-12-10_090000.zip"),
      QStringLiteral("Tagebuch_Ben.Alt_000002_set_2024-12-11_070000.zip"),
      QStringLiteral("Tagebuch_Ben.Alt_000002_set_2024-12-09_230000.zip"),
      QStringLiteral("Tagebuch_Ben.Alt_000002_anderes_2024-01-01_000000.zip"),
      // same names, another number: another pupil
      QStringLiteral("Tagebuch_Ben.Alt_000003_set_2024-12-01_120000.zip"),
      QStringLiteral("Tagebuch_Ada.Zorn_000001_set_2024-12-12_100000.zip"),
      QStringLiteral("Tagebuch_Ada.Zorn_000001_set_2024-12-13_100000.zip"),
      QStringLiteral("TAGEBUCH_ADA.ZORN_000001_SET_2024-12-13_100000.ZIP"),
      QStringLiteral("Tagebuch_kaputt.zip"),
      QStringLiteral("desktop.ini"),
      QStringLiteral("Tagebuch-Tage_Ada.Zorn_000001_set.csv"),
  };
  const Archivwahl wahl = Neueste_Waehlen(dateien);
  QStringList gewaehlt;
  for (const auto& archiv : wahl.Neueste) gewaehlt << archiv.Datei;
  EXPECT_EQ(gewaehlt, QStringList({
                          // the two spellings of the newest are left out: the one before it is read
                          QStringLiteral("Tagebuch_Ada.Zorn_000001_set_2024-12-12_100000.zip"),
                          QStringLiteral("Tagebuch_Ben.Alt_000002_anderes_2024-01-01_000000.zip"),
                          QStringLiteral("Tagebuch_Ben.Alt_000002_set_2024-12-11_070000.zip"),
                          QStringLiteral("Tagebuch_Ben.Alt_000003_set_2024-12-01_120000.zip"),
                      }));
  QStringList probleme;
  for (const auto& problem : wahl.Probleme) probleme << problem.Archiv;
  EXPECT_EQ(probleme, QStringList({
                          QStringLiteral("TAGEBUCH_ADA.ZORN_000001_SET_2024-12-13_100000.ZIP"),
                          QStringLiteral("Tagebuch_Ada.Zorn_000001_set_2024-12-13_100000.zip"),
                          QStringLiteral("Tagebuch_kaputt.zip"),
                      }));
  for (const auto& problem : wahl.Probleme) EXPECT_FALSE(problem.Grund.isEmpty());
}

}  // namespace
