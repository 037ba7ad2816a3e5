#pragma once

#include <QString>

// Our line against the market's.
namespace LineEdge {

enum class Pick { None, Away, Home };

// The side we take against the spread: the home team when our line (home margin) is at least
// `threshold` points above the market's, the away team when at least that much below.
Pick pick(double ourLine, double marketLine, double threshold);
// "Over" when our total is above the market's, "Under" when below, empty when equal.
QString lean(double ourTotal, double marketTotal);

// The chance a moneyline (American odds) implies, the bookmaker's margin included.
double impliedProbability(double moneyline);
// The home team's chance of winning by the two moneylines, the margin taken out in proportion.
double homeWinProbability(double awayMoneyline, double homeMoneyline);
// The spread of a game's margin (or total) around our line, in points, as the walk-forward test
// of the README chose it.
inline constexpr double OurDeviation = 12.75;
// The probability that a normal variable of mean 0 and deviation 1 is below `x`.
double normalBelow(double x);

} // namespace LineEdge
