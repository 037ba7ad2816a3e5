#pragma once

#include "League.h"

#include <QString>
#include <QVector>
#include <functional>

class LeagueDatabase;

// Creating a season folder: kv98.mdb with every table and required row, GTL.kv at week 1 game 1,
// and a copy of every report definition file.
namespace NewSeason {

// Writes into the new database before it is moved into place, such as an imported schedule.
using Fill = std::function<void(const LeagueDatabase &)>;

// Refuses (KelvaroError, nothing written) when `dir` already holds kv98.mdb or GTL.kv, or another
// run is making it. The season is built whole in a folder beside `dir` and put in place by one
// rename (file by file, database last, when `dir` is a folder already); a run stopped part
// way is cleaned up, or its moves finished, by the next. When `fill` throws, nothing is left.
void create(const QString &dir, const QVector<League::Team> &teams, const QString &reportsDir,
            const Fill &fill = {});

// Copies into `dir` each report definition of `reportsDir` that it lacks; the user's own stay.
void copyReports(const QString &dir, const QString &reportsDir);

} // namespace NewSeason
