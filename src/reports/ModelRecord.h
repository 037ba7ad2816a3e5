#pragma once

#include "ReportData.h"

class LeagueDatabase;

// How our lines have done against the market, without hindsight: each week's games with a market
// line, predicted by the power ratings of the season's prior and the games posted before that
// week only. A row per week (our picks against the spread, how often our favourite won, the mean
// absolute error and the Brier score of our line and the market's, the picks' record and units to
// date), then the season's row with our figures less the market's and the picks against the
// break-even; a line under the table says what the record shows.
namespace ModelRecord {

ReportTable dataSet(const LeagueDatabase &db);

// The standard price of a bet against the spread: 110 staked to win 100.
inline constexpr double StandardPrice = 1.1;
// The share of decided picks that breaks even at that price.
inline constexpr double BreakEven = StandardPrice / (1 + StandardPrice);

// Units won at the standard price: a win +1, a loss -1.1.
double units(int wins, int losses);
// The chance of at least `wins` of `wins + losses` picks at the break-even share by luck alone.
double luckChance(int wins, int losses);
// "Our picks 58-64-2: below the break-even; no edge shown."
QString verdict(int wins, int losses, int pushes);

} // namespace ModelRecord
