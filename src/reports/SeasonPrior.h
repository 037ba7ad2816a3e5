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

// The final power ratings of `games` (a whole season of `year`, no prior of its own), with the
// home edge of its own era, `kept` of each.
Ratings::Prior regressed(const QVector<Ratings::Game> &games, int year,
                         double kept = Ratings::PriorKept);

// Season `year`'s games with scores in a file of the nflverse games.csv layout, each team read as
// the team of `teams` whose abbreviation is its code today. Rows of teams `teams` lacks are
// left out. Empty when the file has no scored game of that season.
QVector<Ratings::Game> gamesOf(const QByteArray &bytes, const QString &source,
                               const QVector<League::Team> &teams, int year);

// The prior from season `year`'s rows of a games.csv file, for this season's `teams`; empty
// when the file has none.
QVector<Entry> fromScheduleFile(const QString &path, const QVector<League::Team> &teams, int year);

// The prior from the posted games of the season in `folder`, read-only, for the teams of `teams`
// by name; empty when it has none. Throws KelvaroError when the folder holds no season.
QVector<Entry> fromSeasonFolder(const QString &folder, const QStringList &teams);

// What the season of `db` would take as its prior from `path`: a season folder, or a games.csv
// file's rows of the year before this season's (its teams by nflverse code, today's for
// franchises that moved). Only the season's own teams. Throws KelvaroError when `path` is this
// season's own folder, when a file is given and the season's year is not known (no game has a
// date), or when nothing of that season is found.
QVector<Entry> fromSource(const LeagueDatabase &db, const QString &path);

} // namespace SeasonPrior
