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

// How far a game's margin (or total) strays from our line, as a normal deviation in points.
double marginDeviation();
// The probability that a normal variable of mean 0 and deviation 1 is below `x`.
double normalBelow(double x);

} // namespace LineEdge
