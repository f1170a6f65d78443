#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace
