#pragma once
#include <vector>

class QTreeWidget;

// Sets the columns of a list to their full widths where the list has room.
// Where it has not, the columns named in `nachgebend` give way, in that
// order, down to what their heading and texts need (`noetig`): no sideways
// scrolling in the list and no text cut off. Kept so while the list's width
// changes; a later call replaces the widths.
void Spalten_Einpassen(QTreeWidget* liste, std::vector<int> voll, std::vector<int> noetig, std::vector<int> nachgebend);
