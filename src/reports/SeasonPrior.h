#pragma once

#include "Ratings.h"
#include "store/League.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class LeagueDatabase;

// Each team's rating before the season's first game: its final power rating of the season before,
// regressed toward the average, kept in the season's table `prior` with where it came from.
namespace SeasonPrior {

struct Entry
{
    QString team;
    double rating = 0;
    QString source; // "2024 season of games.csv"
};

// The season's prior by team name; empty when it has none.
Ratings::Prior read(const LeagueDatabase &db);
QVector<Entry> entries(const LeagueDatabase &db);
// Replaces the season's prior by `entries`, in one transaction.
void write(const LeagueDatabase &db, const QVector<Entry> &entries);

// The team's nflverse code today, for the codes of franchises that moved (OAK, SD, STL).
QString currentCode(const QString &code);

// The final power ratings of `games` (a whole season, no prior of its own), `kept` of each.
Ratings::Prior regressed(const QVector<Ratings::Game> &games, double kept = Ratings::PriorKept);

// Season `year`'s games with scores in a file of the nflverse games.csv layout, each team read as
// the team of `teams` whose abbreviation is its code today. Rows of teams `teams` lacks are
// left out. Empty when the file has no scored game of that season.
QVector<Ratings::Game> gamesOf(const QByteArray &bytes, const QString &source,
                               const QVector<League::Team> &teams, int year);

// The prior from season `year`'s rows of a games.csv file, for this season's `teams`; empty
// when the file has none.
QVector<Entry> fromScheduleFile(const QString &path, const QVector<League::Team> &teams, int year);

} // namespace SeasonPrior
