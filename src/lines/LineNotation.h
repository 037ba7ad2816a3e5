#pragma once

#include <QString>

// Lines written as a sportsbook writes them: the favourite and its points, "Baltimore −10.5", and
// "PK" when neither team is favoured.
namespace LineNotation {

// `homeMargin` is the points the home team is favoured by (negative: the away team is). Points
// show to a tenth, without a trailing ".0"; a margin that rounds to 0 is "PK".
QString favourite(double homeMargin, const QString &away, const QString &home);

// Points as a line shows them: 3, 3.5, 6.2.
QString points(double value);

} // namespace LineNotation
