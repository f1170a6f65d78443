/*
 * One label carries both the running count and the final report, so the timer and Meldung_Setzen
 * take turns writing it. Closing passes through closeEvent, which refuses until Schliessen has
 * given leave.
 */
#include "maintenance/bildschirme/Wartefenster.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "oberflaeche/Schriften.h"
#include "platform/Ressourcen.h"

Wartefenster::Wartefenster(const QSize& bildschirm) : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("Wartefenster"));
  setWindowTitle(QStringLiteral("Datenbank updaten"));
  setWindowIcon(QIcon(resource_path(QStringLiteral("zendrabel.ico"))));
  setWindowModality(Qt::ApplicationModal);
  // An accepted close also deletes the window: create it with new and drop pointers to it after
  // Schliessen.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  meldung_ = new QLabel(QStringLiteral("Update läuft, bitte warten. Dies kann mehrere Minuten dauern."), this);
  meldung_->setObjectName(QStringLiteral("Wartemeldung"));
  meldung_->setFont(schriften().default_font);
  meldung_->setWordWrap(true);
  meldung_->setFixedWidth(500);
  meldung_->setAlignment(Qt::AlignCenter);
  meldung_->adjustSize();
  // The report is long: it may be selected and copied.
  meldung_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A long report scrolls inside the window.
  auto* rollbereich = new QScrollArea(this);
  rollbereich->setFrameShape(QFrame::NoFrame);
  rollbereich->setAlignment(Qt::AlignCenter);
  rollbereich->setWidget(meldung_);
  // The label keeps its own size here, so adjustSize must follow each new text or a longer one is
  // cut off.
  rollbereich->setWidgetResizable(false);
  layout->addWidget(rollbereich);
  const QPoint ecke = Position(bildschirm);
  setGeometry(ecke.x(), ecke.y(), 800, 600);
  uhr_.setInterval(1000);
  // The first tick replaces the opening text with "1".
  connect(&uhr_, &QTimer::timeout, this, [this] {
    meldung_->setText(QString::number(++sekunden_));
    meldung_->adjustSize();
  });
  uhr_.start();
}

// 1920 x 1080 gives (560, 240); a screen smaller than the window gives negative edges, 640 x 480
// (-80, -60).
QPoint Wartefenster::Position(const QSize& bildschirm) {
  // Half the screen less half the window, cut to whole pixels.
  return {bildschirm.width() / 2 - 400, bildschirm.height() / 2 - 300};
}

void Wartefenster::Meldung_Setzen(const QString& text) {
  // Still running, the clock would overwrite the text within a second.
  uhr_.stop();
  meldung_->setText(text);
  meldung_->adjustSize();
}

QString Wartefenster::Meldung() const { return meldung_->text(); }

void Wartefenster::Schliessen() {
  // Set first, because close() asks closeEvent before it returns.
  schliessen_erlaubt_ = true;
  close();
}

void Wartefenster::closeEvent(QCloseEvent* ereignis) {
  // There is no way to stop the update once it runs.
  if (schliessen_erlaubt_)
    ereignis->accept();
  else
    ereignis->ignore();
}
