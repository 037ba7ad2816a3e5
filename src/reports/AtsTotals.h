#pragma once

#include "ReportData.h"

class LeagueDatabase;

// Each team against the spread and the total, from the score log and the lines: overall, at home,
// on the road, as favourite, as underdog and in division games; over, under and push against the
// total; and the average cover margin (its margin minus the points it was favoured by).
namespace AtsTotals {
ReportTable dataSet(const LeagueDatabase &db);
} // namespace AtsTotals
