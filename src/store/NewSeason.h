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

// Refuses (KelvaroError, nothing written) when `dir` already holds kv98.mdb or GTL.kv.
// The database is built under a temporary name and renamed into place once complete; when
// `fill` throws, no season is left behind.
void create(const QString &dir, const QVector<League::Team> &teams, const QString &reportsDir,
            const Fill &fill = {});

// Copies into `dir` each report definition of `reportsDir` that it lacks; the user's own stay.
void copyReports(const QString &dir, const QString &reportsDir);

} // namespace NewSeason
