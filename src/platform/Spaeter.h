#pragma once
#include <functional>

class QObject;

// Runs aufruf from the event loop, after the current call has returned,
// unless kontext is destroyed by then. It does not run as an event of
// kontext, so aufruf may delete kontext.
void Spaeter_Aufrufen(QObject* kontext, std::function<void()> aufruf);
