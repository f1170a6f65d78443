#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Text in Windows-1252; a character it cannot hold becomes "?".
QByteArray Windows_1252(const QString& text);

// A whole diary file in Windows-1252: no heading row, fields separated by
// ",", a field in double quotes only when it holds a comma, a double quote
// or a line break (a double quote inside doubled), every row ended by CR LF.
// No rows: no bytes.
QByteArray CSV_Datei(const std::vector<QStringList>& zeilen);
