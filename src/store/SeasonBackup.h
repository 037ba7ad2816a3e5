#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

class LeagueDatabase;
class SeasonLock;

// A copy of the season taken when a week ends: backups/kv98-week-N.mdb beside kv98.mdb, with the
// season progress file as it stood then beside it (kv98-week-N.kv), the last five kept. The copy
// is a consistent snapshot made by SQLite itself while the season stays open.
namespace SeasonBackup {

inline constexpr int Kept = 5;
// The largest backup restored: a season of every game with its lines is under 2 MB.
inline constexpr qint64 MaxDatabaseBytes = 64 * 1024 * 1024;

// Throws KelvaroError when the copy cannot be made or the season is damaged; the season itself
// is never touched.
QString backUpWeek(const LeagueDatabase &db, int week);
// The copy of the week a run never backed up because it stopped between moving the cursor past
// the week and the copy (the cursor stands on game 1 of the week after it, nothing of that week
// is posted and backups/ holds no copy of it), made now, before anything more is posted, so that
// it holds the week's end and nothing after it. Returns what became of it as the status line
// says it; empty when no week misses its copy. A failure is said, never thrown.
QString backUpMissedWeek(const LeagueDatabase &db);
// The same copy under `fileName` in backups/, replacing one of that name; returns its path.
QString backUpAs(const LeagueDatabase &db, const QString &fileName);

struct Backup
{
    QString file;         // the database copy
    QString progressFile; // its GTL.kv; empty when the copy was made without one
    std::optional<int> week;
    QDateTime taken;
    int gamesPosted = 0;
};

// The backups of the season in `seasonFolder`, the newest first. A file in backups/ that is not
// a season is left out.
QVector<Backup> list(const QString &seasonFolder);
// The games posted in the season file at `path` (the season's own or a copy); throws
// KelvaroError when it is no season.
int gamesPosted(const QString &path);

inline constexpr const char *BeforeRestoreName = "kv98-before-restore.mdb";

inline constexpr const char *RestoreJournalName = "kv98.restore-journal";

// Puts `backup` in place of the season `lock` holds, whose database no connection may hold open:
// first the season as it is goes to backups/kv98-before-restore.mdb; then the copies are written
// beside kv98.mdb and GTL.kv, a journal names them, and they are renamed into place. A crash at
// any point leaves the season as it was or, once the journal is on disk, as the next open
// finishes it: restored, cursor included. A backup without a progress file leaves GTL.kv as it
// is. Throws KelvaroError, with the season left as it was when anything before the journal fails.
void restore(const SeasonLock &lock, const Backup &backup);
// Finishes a restore of the season `lock` holds that a crash cut short, or removes the copies it
// left before its journal; true when there was such a restore.
bool finishInterrupted(const SeasonLock &lock);
// The same for a program that reads the season in `seasonFolder` without holding its lock: the
// lock is taken only while there is something to finish. Throws KelvaroError when it cannot be.
void settle(const QString &seasonFolder);

} // namespace SeasonBackup
