#pragma once

#include "League.h"

#include <QStringList>
#include <QVector>

class LeagueDatabase;

// Tables, fields and indexes of a season database, and its required rows.
namespace Schema {

inline constexpr int ScheduleWeeks = 24;
inline constexpr int GamesPerWeek = 15;

// Every teaminfo field that holds a count (all but teamname, division, fieldtype, mov, top).
QStringList teaminfoCounts();
// The Schedule fields in ordinal order: Week, Away, Home, Away1, Home1, ..., Away14, Home14.
QStringList scheduleFields();
// Field names of game g (1 to 15) in a Schedule row.
QString awayField(int game);
QString homeField(int game);

// Creates every table and index in an empty season database and fills the required rows:
// teaminfo, a series table per team, weeks 1 to 24 of "No Game", the fifteen matchup rows,
// the lines address and a weather address per team. One transaction.
void create(const LeagueDatabase &db, const QVector<League::Team> &teams);

} // namespace Schema
