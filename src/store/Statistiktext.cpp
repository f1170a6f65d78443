#include "store/Datenbank.h"

// The statistics overview is built with the statistics screens; until they
// exist there is no text to show.
void Datenbank::Statistiktext_Bestimmen() {}
