#pragma once

#include "ScheduleWeek.h"
#include "store/League.h"

#include <QByteArray>
#include <QMap>
#include <optional>

class LeagueDatabase;

// A published schedule in the nflverse games.csv layout (columns season, game_type, week,
// away_team, home_team; others ignored), brought into the Schedule table.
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
Weeks readFile(const QString &path, const QVector<League::Team> &teams,
               std::optional<int> season = std::nullopt);

// Writes every week of `weeks` into its Schedule row, in one transaction.
void store(const LeagueDatabase &db, const Weeks &weeks);

} // namespace ScheduleImport
