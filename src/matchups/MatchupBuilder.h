#pragma once

#include <QString>

// The build of the matchup sheet this_weeks_games for the week of GTL.kv, in kv98.mdb of the
// season folder. Slot by slot it copies the week's schedule, the away team's series record
// against the home team and both teams' division records, up to the first slot whose away team
// is "No Game"; that row gets the slot's names with an empty record, the rows after it are left
// alone. The build is one transaction: it throws KelvaroError naming the missing week progress,
// table or row, and then the sheet is as it was.
namespace MatchupBuilder {

struct Outcome
{
    qint16 week = 0;
    int games = 0; // rows written with a game; 0: the week has no games and nothing was written
};

Outcome build(const QString &seasonFolder);

} // namespace MatchupBuilder
