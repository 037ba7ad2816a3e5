#pragma once

#include <QString>
#include <optional>

// A line as the user types it from a sportsbook: the favourite, its points and the total.
namespace LineEntry {

enum class Favourite { Away, Home };

struct Typed
{
    QString away;
    QString home;
    Favourite favourite = Favourite::Home;
    QString points; // "3.5", "3", "PK" or "0"; empty: no spread
    QString total;  // "44.5"; empty: no total
};

struct Values
{
    std::optional<double> spread; // points the home team is favoured by
    std::optional<double> total;
};

inline constexpr double MaxPoints = 50;
inline constexpr double MinTotal = 10;
inline constexpr double MaxTotal = 120;

// True for a figure a sportsbook writes: a whole number or a half (3, 3.5, -7).
bool inHalves(double value);

// Throws KelvaroError naming the game ("Buffalo at Miami: ...") for points or a total that is
// not a number or not in halves, points above MaxPoints, or a total outside MinTotal to MaxTotal.
Values parse(const Typed &typed);

} // namespace LineEntry
