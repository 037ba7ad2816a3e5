#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

class LeagueDatabase;

// The season cursor: the next game to key in.
struct SeasonCursor
{
    qint16 week = 0;
    qint16 game = 0;
    bool operator==(const SeasonCursor &o) const { return week == o.week && game == o.game; }
};

// The season cursor is kept in the season database, in the one row of the table "progress", and
// beside it in the season progress file GTL.kv for whoever reads that: two lines of decimal
// digits, week then game, each ending CR LF. The database is what a crash keeps; the file follows
// it and is mended from it when the season is opened.
namespace SeasonProgress {

inline constexpr const char *FileName = "GTL.kv";
inline constexpr const char *TableName = "progress";

// The first two numbers of `bytes`; throws KelvaroError naming `fileName` when there are fewer than
// two, when one is not a whole number or when it is outside 16 bits.
SeasonCursor parse(const QByteArray &bytes,
                   const QString &fileName = QString::fromLatin1(FileName));
QByteArray format(SeasonCursor cursor);

// Where the progress file of `seasonFolder` is.
QString pathIn(const QString &seasonFolder);

// Whole-file read and atomic whole-file replace of the file in `seasonFolder`; both throw
// KelvaroError.
// The largest progress file read: it holds two small numbers.
inline constexpr qint64 MaxFileBytes = 4 * 1024;
SeasonCursor read(const QString &seasonFolder);
void write(SeasonCursor cursor, const QString &seasonFolder);

// The cursor the season database keeps; the progress file's where it keeps none yet (a season
// made before the database kept it, not opened for changes since). Throws KelvaroError.
SeasonCursor read(const LeagueDatabase &db);
// The same, nothing when neither the database nor a progress file holds one.
std::optional<SeasonCursor> readIfKept(const LeagueDatabase &db);
// The database's alone, nothing when it keeps none.
std::optional<SeasonCursor> stored(const LeagueDatabase &db);
// Keeps `cursor` in the database, inside the caller's transaction when one is open; nothing in
// a season whose database has no table for it yet (made before, not opened for changes since).
void store(const LeagueDatabase &db, SeasonCursor cursor);
// The progress file after store: written over in place, not synced, since the database holds the
// cursor on disk already (a reader takes the first two numbers, so a tail left by a crash is
// harmless, and the opening writes the file again); replaced and synced in a season whose
// database keeps none. Where the database keeps the cursor a file that cannot be written loses
// nothing: the text says why, for a note, and is empty when it was written; where the file is
// the only keeper, a failure throws KelvaroError.
[[nodiscard]] QString follow(const LeagueDatabase &db, SeasonCursor cursor);
// A move of the cursor on its own: store (one commit), then follow, whose text it returns.
[[nodiscard]] QString move(const LeagueDatabase &db, SeasonCursor cursor);
// When the season is opened for changes: a database without its cursor takes the file's (one
// commit; a file that cannot be read, or names no game slot, leaves it without, and the readers
// say why), and a file missing, unreadable or other than the database's is written again from it.
void settle(const LeagueDatabase &db);

} // namespace SeasonProgress

// The ordinal of the away team of `game`: 1 for a game below 2, else 2 x game - 1.
qint16 AwayFieldIndex(qint16 game);
