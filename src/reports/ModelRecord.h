#pragma once

#include "ReportData.h"

class LeagueDatabase;

// How our lines have done against the market, without hindsight: each week's games with a market
// line, predicted by the power ratings of the games posted before that week only. A row per week
// (our picks against the spread, how often our favourite won, the mean absolute error and the
// Brier score of our line and the market's, the picks' record to date), then the season's row.
namespace ModelRecord {
ReportTable dataSet(const LeagueDatabase &db);
} // namespace ModelRecord
