#pragma once
#include <QString>

// The answer of a click exercise after one more chunk: the first chunk opens
// the sentence with its first character in upper case, every further one
// follows after one blank.
QString Klick_Anfuegen(const QString& Antwort, const QString& Stueck);

// Case and blanks at both ends do not count, blanks inside do; the
// punctuation belongs to neither text.
bool Klick_Pruefen(const QString& Antwort, const QString& Loesung);
