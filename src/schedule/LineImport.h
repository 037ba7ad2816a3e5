#pragma once

#include <QString>
#include <QtGlobal>

class LeagueDatabase;

// "Import Lines…": the lines of a games.csv (nflverse layout, one season or many) for this
// season's games.
namespace LineImport {

struct Outcome
{
    int season = 0;  // the file's season whose games are this season's
    int updated = 0; // games whose line was set
};

// Takes the file's season that has the most games of this season's schedule (each season's codes
// read through the shipped league of its year), if more than half of its games are in it, and sets
// the spread and total of each of those games where the file gives them; the schedule and the
// games' other facts stay. One transaction. Throws KelvaroError when the file cannot be read or
// none of its seasons is this one.
// The largest lines file read, a games.csv of many seasons.
inline constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
Outcome importFile(const LeagueDatabase &db, const QString &path);

} // namespace LineImport
