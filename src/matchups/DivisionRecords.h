#pragma once

#include <QString>

class Recordset;

// Fills the eight division fields of the matchup row in edit on `sheet`: DIVA, the home team's
// division, with the away team's record against it (DIVAW, DIVAL, DIVAT), and DIVH, the away
// team's division, with the home team's record against it (DIVHW, DIVHL, DIVHT). `teams` is open
// on teaminfo; AW and HO name the away and home team. The row is left in edit, unsaved.
// A division outside the six is written as stored, with a record of 0-0-0: the posting never
// counts a game against such a division, and numbers left from an earlier build would belong to
// another pair. A team without a teaminfo row throws KelvaroError.
void LoadDivisionRecords(Recordset &sheet, Recordset &teams, const QString &AW, const QString &HO);

// Empties the eight division fields of the row in edit, for a slot without a game.
void ClearDivisionRecords(Recordset &sheet);
