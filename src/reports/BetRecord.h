#pragma once

#include "ReportData.h"

class LeagueDatabase;

// The bettor's own record: for each week of the games bet on and for the season, the bets, won,
// lost and pushed, the stakes settled, the net, the return on those stakes, the average
// closing-line value in points (of the bets that have one) and the bankroll after the week from
// the starting bankroll setting; then the same by market and by book. The field `section` names
// the part each row belongs to.
namespace BetRecord {

ReportTable dataSet(const LeagueDatabase &db);

} // namespace BetRecord
