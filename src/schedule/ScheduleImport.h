#pragma once

#include "ScheduleWeek.h"
#include "lines/GameLines.h"
#include "store/League.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <optional>

class LeagueDatabase;

// A published schedule in the nflverse games.csv layout (columns season, game_type, week,
// away_team, home_team; spread_line, total_line, gameday, location, surface and roof when the
// file has them; others ignored), brought into the Schedule table and the lines.
namespace ScheduleImport {

// Week number -> that week's games in file order.
using Weeks = QMap<int, QVector<ScheduleWeek::Game>>;

// Regular-season rows (game_type REG) go to their week number; post-season rows (WC, DIV, CON,
// SB) to the weeks right after the last regular-season week, one week per post-season week
// number of the file. Team codes are mapped through the league's abbreviations.
// Without `season` the file must hold a single season. Throws KelvaroError "source, line N: ..."
// at the first row that cannot be taken.
Weeks parse(const QByteArray &bytes, const QString &source, const QVector<League::Team> &teams,
            std::optional<int> season = std::nullopt);
// The same games, each with what the file tells of its line and place (spread and total where
// the file gives them, source "imported"). Throws as parse() does, or for a line that is not a
// number.
QVector<GameLines::Line> lines(const QByteArray &bytes, const QString &source,
                               const QVector<League::Team> &teams, std::optional<int> season);
// The largest schedule file read: nflverse's games of every season since 1999 are about 2 MB.
inline constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
Weeks readFile(const QString &path, const QVector<League::Team> &teams,
               std::optional<int> season = std::nullopt);

// Each team's home field as its regular-season home games of `season` give it, when the file has
// a surface column: "grass" and "dessograss" count as Grass, every other non-empty value as Turf,
// and the more frequent wins. Teams without home games, or with as many of each, are left out.
QHash<QString, QString> homeFieldTypes(const QByteArray &bytes, const QString &source,
                                       const QVector<League::Team> &teams, int season);

// What a new season takes from a schedule file: its year, the league of that year's teams (the
// shipped one of its era unless `leagueFile` is given) with their home fields from the file, and
// the weeks, and each game's line and facts.
struct Season
{
    int year;
    QVector<League::Team> teams;
    Weeks weeks;
    QVector<GameLines::Line> lines;
};
Season readSeason(const QString &scheduleFile, std::optional<int> season,
                  const QString &leagueFile = QString());

// Writes every week of `weeks` into its Schedule row, in one transaction.
void store(const LeagueDatabase &db, const Weeks &weeks);
// The same for a season read from a file, then its games' lines (a transaction of their own:
// meant for a new season, which is dropped whole when a step fails).
void store(const LeagueDatabase &db, const Season &season);

} // namespace ScheduleImport
