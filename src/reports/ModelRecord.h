#pragma once

#include "ReportData.h"

#include <QVector>
#include <array>

class LeagueDatabase;

// How our lines have done against the market, without hindsight: each week's games with a market
// line, predicted by the power ratings of the season's prior and the games posted before that
// week only. A row per week (our picks against the spread, how often our favourite won, the mean
// absolute error and the Brier score of our line and the market's, the picks' record and units to
// date), then the season's row with our figures less the market's and the picks against the
// break-even; a line under the table says what the record shows. Its side table "calibration"
// bins our and the market's chances of a home win against how often the home team won.
namespace ModelRecord {

ReportTable dataSet(const LeagueDatabase &db);

// Units won at the standard price of a bet against the spread (Bet::DefaultPrice, 110 staked to
// win 100): a win +1, a loss -1.1.
double units(int wins, int losses);
// The chance of at least `wins` of `wins + losses` picks at that price's break-even share by luck
// alone.
double luckChance(int wins, int losses);
// "Our picks 58-64-2: below the break-even; no edge shown."
QString verdict(int wins, int losses, int pushes);

// A chance of a home win given before a game, and what came of it: 1 a home win, 0 a loss, 0.5
// a tie.
struct Forecast
{
    double chance = 0;
    double homeWon = 0;
};
// The forecasts whose chances fall in one tenth of [0, 1] (the last holding 1 itself): how many,
// their mean chance and how often the home team won; both means 0 without games.
struct Bin
{
    int games = 0;
    double chance = 0;
    double homeWon = 0;
};
inline constexpr int CalibrationBins = 10;
std::array<Bin, CalibrationBins> calibration(const QVector<Forecast> &forecasts);

} // namespace ModelRecord
