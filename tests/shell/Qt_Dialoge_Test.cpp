/*
 * Drives real modal Qt dialogs through Qt_Dialoge, whose calls block until the dialog is closed.
 * Each answer is therefore queued with a zero-delay timer before the call and runs inside the
 * dialog's own event loop. There it looks up the active modal widget, notes what the user would
 * see, and ends the dialog with a key. The notes are compared only after the call has returned. An
 * answer that finds no matching dialog reports a failure and closes nothing.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "shell/Qt_Dialoge.h"

namespace {

// One round of the question test: vorgabe selects the method to call, the other two members are
// what the box must show and answer.
struct Vorgabefall {
  Vorgabe_Antwort vorgabe;
  const char* knopf;    // the default button's text
  bool antwort_return;  // what Return answers
};

// The box as the pupil meets it: German buttons, Return on the default button.
TEST(Qt_Dialoge, FrageHatDieVerlangteVorgabe) {
  QTranslator uebersetzung;
  // Without Qt's own German texts the standard buttons would not read "&Ja" and "&Nein", so the
  // test stops here if they cannot be loaded.
  ASSERT_TRUE(uebersetzung.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  QCoreApplication::installTranslator(&uebersetzung);
  Qt_Dialoge dialoge;
  for (const Vorgabefall& f :
       {Vorgabefall{Vorgabe_Antwort::Ja, "&Ja", true}, Vorgabefall{Vorgabe_Antwort::Nein, "&Nein", false}}) {
    // Fresh in each round and filled by reference from the timer; they are still alive then,
    // because the question call below blocks.
    QString titel, vorgabe;
    // Runs inside the box's own event loop, while it is open.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        ADD_FAILURE() << "keine Frage offen";
        return;
      }
      titel = box->windowTitle();
      // A box without a default button gives an empty text, which fails the comparison below
      // instead of crashing here.
      vorgabe = box->defaultButton() ? box->defaultButton()->text() : QString();
      // Comes last, because Return closes the box.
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
  // The inner lambda copies its captures, since these parameters are gone when the timer fires;
  // the pointers lead to locals of the test, which outlive the dialog.
  const auto Antworten = [](int taste, QString* titel, QString* eintrag = nullptr, const QString& name = {}) {
    QTimer::singleShot(0, [=] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "kein Dateidialog offen";
        return;
      }
      *titel = dialog->windowTitle();
      // Read before selectFile, which can switch the dialog to the folder of the given path.
      if (eintrag) *eintrag = dialog->directory().absolutePath();
      if (!name.isEmpty()) dialog->selectFile(name);
      QTest::keyClick(dialog, static_cast<Qt::Key>(taste));
    });
  };
  QString titel, ordner;
  Antworten(Qt::Key_Return, &titel, &ordner);
  // Nothing is selected here, so Return answers with the start folder itself.
  EXPECT_EQ(dialoge.ordner_waehlen(QStringLiteral("Ordner öffnen"), start), start);
  EXPECT_EQ(titel, QStringLiteral("Ordner öffnen"));
  EXPECT_EQ(ordner, start);
  Antworten(Qt::Key_Escape, &titel);
  EXPECT_EQ(dialoge.ordner_waehlen(QStringLiteral("Ordner öffnen"), start), std::nullopt);
  const QString datei = QDir(start).filePath(QStringLiteral("zendrabel_dialogtest_neu.csv"));
  // The same full path is both the suggestion handed to the dialog and the name selected in it.
  Antworten(Qt::Key_Return, &titel, nullptr, datei);
  EXPECT_EQ(dialoge.speicherdatei_waehlen(QStringLiteral("Speichern"), datei, QStringLiteral("CSV-Dateien (*.csv)")),
            datei);
  EXPECT_EQ(titel, QStringLiteral("Speichern"));
}

// The password field shows no characters and is read out by its label;
// Return takes what was typed, Escape cancels.
TEST(Qt_Dialoge, PasswortEingabeZeigtKeineZeichen) {
  Qt_Dialoge dialoge;
  const QString titel = QStringLiteral("Freigabe öffnen");
  const QString text = QStringLiteral("App-Passwort für „lehrer“:");
  struct Gesehen {
    QString titel, name, angezeigt;
    // Starts as Normal, so the later check for Password passes only if the answer really ran.
    QLineEdit::EchoMode modus = QLineEdit::Normal;
  };
  const auto Antworten = [](const QString& tippen, int taste, Gesehen* gesehen) {
    QTimer::singleShot(0, [=] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      auto* feld = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
      if (!feld) {
        ADD_FAILURE() << "keine Passworteingabe offen";
        return;
      }
      // Typing comes before reading: an empty field would pass the check for hidden characters
      // without proving anything.
      QTest::keyClicks(feld, tippen);
      gesehen->titel = dialog->windowTitle();
      // The name a screen reader announces; it must equal the label text given to the call.
      gesehen->name = QAccessible::queryAccessibleInterface(feld)->text(QAccessible::Name);
      gesehen->angezeigt = feld->displayText();
      gesehen->modus = feld->echoMode();
      QTest::keyClick(feld, static_cast<Qt::Key>(taste));
    });
  };
  Gesehen gesehen;
  // The blank and the comma must come back unchanged.
  Antworten(QStringLiteral("Ge heim,1"), Qt::Key_Return, &gesehen);
  EXPECT_EQ(dialoge.passwort_eingabe(titel, text), QStringLiteral("Ge heim,1"));
  EXPECT_EQ(gesehen.titel, titel);
  EXPECT_EQ(gesehen.name, text);
  EXPECT_EQ(gesehen.modus, QLineEdit::Password);
  EXPECT_FALSE(gesehen.angezeigt.contains(QStringLiteral("heim")));
  // Text is already in the field here, so Escape must discard it and not return "halb".
  Antworten(QStringLiteral("halb"), Qt::Key_Escape, &gesehen);
  EXPECT_EQ(dialoge.passwort_eingabe(titel, text), std::nullopt);
}

}  // namespace
