#pragma once

#include "lines/GameLines.h"

#include <QString>
#include <QVector>
#include <QtGlobal>
#include <functional>

class LeagueDatabase;

// "Import Lines…": the lines of a games.csv (nflverse layout, one season or many) for this
// season's games.
namespace LineImport {

struct Outcome
{
    int season = 0;  // the file's season whose games are this season's
    int updated = 0; // games whose line was set
};

// The file's lines for this season's games, read and not yet stored.
struct Plan
{
    int season = 0;
    QVector<GameLines::Line> lines; // where the file leaves a figure empty, the stored one
    // The lines the user typed that the file's would change, as they are stored.
    QVector<GameLines::Line> typedDiffering;
};

// What becomes of a typed line the file gives otherwise.
enum class TypedLines { Keep, Replace };

// Reads the file as importFile does, changing nothing.
Plan plan(const LeagueDatabase &db, const QString &path);
// Stores the lines of `plan`, but for the typed ones when `typed` keeps them; one transaction, in
// which `alsoWithin` is given the lines stored.
Outcome apply(const LeagueDatabase &db, const Plan &plan, TypedLines typed,
              const std::function<void(const QVector<GameLines::Line> &)> &alsoWithin = {});

// Takes the file's season that has the most games of this season's schedule (each season's codes
// read through the shipped league of its year), if more than half of its games are in it, and sets
// the spread and total of each of those games where the file gives them; the schedule and the
// games' other facts stay. One transaction. Throws KelvaroError when the file cannot be read or
// none of its seasons is this one. A line the user typed is kept or replaced as `typed` says.
// The largest lines file read, a games.csv of many seasons.
inline constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
Outcome importFile(const LeagueDatabase &db, const QString &path, TypedLines typed);

} // namespace LineImport
