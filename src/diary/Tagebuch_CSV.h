#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The diary's CSV form: no heading row, fields separated by ",", a field in
// double quotes only when it holds a comma, a double quote or a line break
// (a double quote inside doubled), every row ended by CR LF.
QString CSV_Zeile(const QStringList& felder);

// Text in Windows-1252; a character it cannot hold becomes "?".
QByteArray Windows_1252(const QString& text);

// A whole file: its rows in CSV form, in Windows-1252. No rows: no bytes.
QByteArray CSV_Datei(const std::vector<QStringList>& zeilen);
