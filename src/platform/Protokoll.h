#pragma once
#include <QString>

// The log file: appended to, every level, lines "YYYY-MM-DD HH:MM:SS message".
// Opens the file and writes the two lines that begin every run.
bool Protokoll_Oeffnen(const QString& datei);
void Log(const QString& text);
void Log_Leeren();
