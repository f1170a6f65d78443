/*
 * Runs the connection check, the diary export and the upload in turn and gathers their status
 * lines in one growing text. starten() sets off the chain: each network step gets a callback that
 * carries on with what follows. The busy cursor is on during the network steps and off during the
 * export, and the last callback enables "Fertig" before it emits abgeschlossen().
 */
#include "diary/bildschirme/Tagebuch_uploaden.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "diary/kern/Tagebuch_Export.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"

Tagebuch_uploaden::Tagebuch_uploaden(Datenbankgriff db, QWidget* eltern, Uploadgrenzen grenzen)
    : QWidget(eltern), db_(std::move(db)), grenzen_(grenzen) {
  setObjectName(QStringLiteral("Tagebuch_uploaden"));
  auto* gitter = new QGridLayout(this);
  gitter->setContentsMargins(0, 0, 0, 0);
  status_ = Label(QString(), schriften().font_fliesstext, this, QStringLiteral("Status"));
  status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  gitter->addWidget(status_, 6, 0, Qt::AlignLeft);

  auto* knopfrahmen = new QWidget(this);
  auto* knoepfe = new QHBoxLayout(knopfrahmen);
  knoepfe->setContentsMargins(10, 10, 10, 10);  // 5 px around the frame and 5 around the button
  fertig_ = Knopf(QStringLiteral("Fertig"), knopfrahmen, QStringLiteral("Fertig"));
  fertig_->setAutoDefault(true);
  fertig_->setEnabled(false);
  knoepfe->addWidget(fertig_);
  gitter->addWidget(knopfrahmen, 9, 0, Qt::AlignLeft);
  gitter->setColumnStretch(1, 1);
  gitter->setRowStretch(10, 1);
  // Queued, so that a receiver may delete this screen without doing so inside the button's own
  // click handling.
  connect(fertig_, &QPushButton::clicked, this, &Tagebuch_uploaden::fertig, Qt::QueuedConnection);
}

// Puts a line break only between entries: "A" and then "B" give "A", a break, "B".
void Tagebuch_uploaden::Zeile_Anfuegen(const QString& zeilen) {
  text_ += text_.isEmpty() ? zeilen : QLatin1Char('\n') + zeilen;
  status_->setText(text_);
}

void Tagebuch_uploaden::starten() {
  warten_.zeigen(true);
  Internetverbindung_Pruefen(
      this,
      [this](const QString& verbindung) {
        Zeile_Anfuegen(verbindung);
        // The export may show its notice: not under the busy cursor.
        warten_.zeigen(false);
        // Runs in place: the upload starts only after the export has returned its lines.
        Zeile_Anfuegen(Tagebuch_Export(*db_));
        warten_.zeigen(true);
        Tagebuch_Upload(
            this,
            [this](const QString& status) {
              Zeile_Anfuegen(status);
              warten_.zeigen(false);
              // Has to come before setFocus, as a disabled button cannot take the focus.
              fertig_->setEnabled(true);
              fertig_->setFocus(Qt::OtherFocusReason);
              emit abgeschlossen();
            },
            grenzen_);
      },
      grenzen_);
}
