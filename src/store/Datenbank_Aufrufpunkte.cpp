// Steps of the opening sequence whose work arrives with the catalogue, the
// card box and the statistics; until then they have nothing to compute.
#include "Datenbank.h"

void Datenbank::Nachlernen_Bei_Programmstart() {}
void Datenbank::Statistiktext_Bestimmen() {}
void Datenbank::ABL_Alle_Bestimmen() {}
