#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "shell/Qt_Dialoge.h"

namespace {

struct Vorgabefall {
  Vorgabe_Antwort vorgabe;
  const char* knopf;    // the default button's text
  bool antwort_return;  // what Return answers
};

// The box as the pupil meets it: German buttons, Return on the default button.
TEST(Qt_Dialoge, FrageHatDieVerlangteVorgabe) {
  QTranslator uebersetzung;
  ASSERT_TRUE(uebersetzung.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  QCoreApplication::installTranslator(&uebersetzung);
  Qt_Dialoge dialoge;
  for (const Vorgabefall& f :
       {Vorgabefall{Vorgabe_Antwort::Ja, "&Ja", true}, Vorgabefall{Vorgabe_Antwort::Nein, "&Nein", false}}) {
    QString titel, vorgabe;
    // Runs inside the box's own event loop, while it is open.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        ADD_FAILURE() << "keine Frage offen";
        return;
      }
      titel = box->windowTitle();
      vorgabe = box->defaultButton() ? box->defaultButton()->text() : QString();
      QTest::keyClick(box, Qt::Key_Return);
    });
    const QString frage = QStringLiteral("Verlauf zurücksetzen?");
    const QString text = QStringLiteral("Wirklich?");
    EXPECT_EQ(f.vorgabe == Vorgabe_Antwort::Nein ? dialoge.frage_nein_vorgabe(frage, text) : dialoge.frage(frage, text),
              f.antwort_return)
        << f.knopf;
    EXPECT_EQ(titel, QStringLiteral("Verlauf zurücksetzen?"));
    EXPECT_EQ(vorgabe, QString::fromUtf8(f.knopf));
  }
  QCoreApplication::removeTranslator(&uebersetzung);
}

// The choosers show the given title and start where they are told; Return
// takes the folder or name in the field, Escape cancels.
TEST(Qt_Dialoge, OrdnerUndSpeicherdateiWaehlen) {
  Qt_Dialoge dialoge;
  const QString start = QDir::tempPath();
  const auto Antworten = [](int taste, QString* titel, QString* eintrag = nullptr, const QString& name = {}) {
    QTimer::singleShot(0, [=] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "kein Dateidialog offen";
        return;
      }
      *titel = dialog->windowTitle();
      if (eintrag) *eintrag = dialog->directory().absolutePath();
      if (!name.isEmpty()) dialog->selectFile(name);
      QTest::keyClick(dialog, static_cast<Qt::Key>(taste));
    });
  };
  QString titel, ordner;
  Antworten(Qt::Key_Return, &titel, &ordner);
  EXPECT_EQ(dialoge.ordner_waehlen(QStringLiteral("Ordner öffnen"), start), start);
  EXPECT_EQ(titel, QStringLiteral("Ordner öffnen"));
  EXPECT_EQ(ordner, start);
  Antworten(Qt::Key_Escape, &titel);
  EXPECT_EQ(dialoge.ordner_waehlen(QStringLiteral("Ordner öffnen"), start), std::nullopt);
  const QString datei = QDir(start).filePath(QStringLiteral("zendrabel_dialogtest_neu.csv"));
  Antworten(Qt::Key_Return, &titel, nullptr, datei);
  EXPECT_EQ(dialoge.speicherdatei_waehlen(QStringLiteral("Speichern"), datei, QStringLiteral("CSV-Dateien (*.csv)")),
            datei);
  EXPECT_EQ(titel, QStringLiteral("Speichern"));
}

}  // namespace
