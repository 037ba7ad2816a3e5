#pragma once

#include <QString>

class LeagueDatabase;

// A copy of the season taken when a week ends: backups/kv98-week-N.mdb beside kv98.mdb, the last
// five kept. The copy is a consistent snapshot made by SQLite itself while the season stays open.
namespace SeasonBackup {

inline constexpr int Kept = 5;

// Throws KelvaroError when the copy cannot be made or the season is damaged; the season itself
// is never touched.
QString backUpWeek(const LeagueDatabase &db, int week);
// The same copy under `fileName` in backups/, replacing one of that name; returns its path.
QString backUpAs(const LeagueDatabase &db, const QString &fileName);

} // namespace SeasonBackup
