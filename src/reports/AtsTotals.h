#pragma once

#include "ReportData.h"

class LeagueDatabase;

// Each team against the spread and the total: the spread answers the ledger keeps (a game posted
// before answers were kept counts its line's), overall, at home, on the road (a neutral site is
// neither), as favourite, as underdog and in division games; from the score log and the lines,
// over, under and push against the total and the average cover margin (its margin minus the
// points it was favoured by) of its games with a line.
namespace AtsTotals {
ReportTable dataSet(const LeagueDatabase &db);
} // namespace AtsTotals
