#pragma once
class Aufgabenblatt_Lauf;

// Enters the runners of the four grammar kinds into the run's dispatch table.
void Grammatikrunner_Registrieren(Aufgabenblatt_Lauf& lauf);
