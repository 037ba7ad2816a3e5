#pragma once

#include "ReportData.h"

class LeagueDatabase;

// The matchup analysis: the sheet's rows before the first "No Game" row, each game a block
// headed "Away at Home" with its series record, predicted line and home win chance, and one
// line of season figures per team; each row names its game's week, away and home teams.
namespace MatchupAnalysis {
ReportTable dataSet(const LeagueDatabase &db);
} // namespace MatchupAnalysis
