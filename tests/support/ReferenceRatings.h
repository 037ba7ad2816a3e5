#pragma once

#include "store/League.h"

#include <QHash>
#include <QString>
#include <QVector>

// The 2023 regular season as nflverse's file gives it, and the power ratings worked out from it
// by hand, for the reports' own figures to be checked against.
namespace ReferenceRatings {

struct Game
{
    int week;
    QString away;
    QString home;
    int awayScore;
    int homeScore;
    double spread;
    bool neutral;
};

// The games in file order, team codes read as the names of `teams`.
QVector<Game> regularSeason2023(const QVector<League::Team> &teams);

// The home margins off neutral sites with the era's edge of 2023 as a billion more games.
double homeEdge(const QVector<Game> &games);

// The ratings solved as a linear system: (games + k) r - (sum of opponents' r) = the sum of
// margins net of the home edge; no prior. Both count a margin past 38 points as 38.
QHash<QString, double> power(const QVector<Game> &games, double k, double homeEdge);

} // namespace ReferenceRatings
