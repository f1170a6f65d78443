#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "klasse/kern/Klassenstand.h"

class QAbstractItemModel;

// The class table as the teacher sees it (headings, then the rows in the
// view's sort and filter order) as CSV: UTF-8 with a byte order mark, so that
// spreadsheet programs read the umlauts right; ";" between fields, as German
// spreadsheet programs expect (the comma is their decimal sign); CR LF; a
// field with ";", a quote or a line break in quotes, its quotes doubled.
QByteArray Tabelle_Als_CSV(const QAbstractItemModel& tabelle);

// A report for a parents' evening: the class table (on as many pages as it
// needs), then one page per pupil in the table's order, with the figures,
// the chart and the newest days. stand is what the table's Schuelerrolle
// points into. Returns the reason on failure, an empty text on success.
QString Bericht_Als_PDF(const QString& datei, const QAbstractItemModel& tabelle, const Klassenstand& stand,
                        const QDateTime& jetzt);
