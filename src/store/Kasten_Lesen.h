#pragma once
// How the box of a card-box row is read. A row edited by hand or damaged
// counts as the nearest sound box and never as learnt by accident: a whole
// number above 5 as box 5, anything else outside 1 to 5 (KK missing, text,
// a fraction, 0 or less) as box 3, the box of a task never answered. Every
// reader that decides by the box uses this one rule.
#include <string>

// SQL for the box of the card-box row with alias k; NULL when an outer join
// found no row k.
inline const std::string KK_Gelesen =
    "(CASE WHEN k.Rowid_KK IS NULL THEN NULL WHEN typeof(k.KK) <> 'integer' OR k.KK < 1 THEN 3 "
    "WHEN k.KK > 5 THEN 5 ELSE k.KK END)";

// The same rule's "learnt" (box 1) for row k, written so that an index on KK
// serves it: only a whole number 1 reads as box 1.
inline const std::string KK_Gelernt = "(k.KK = 1 AND typeof(k.KK) = 'integer')";
