#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The season cursor: the next game to key in.
struct SeasonCursor
{
    qint16 week = 0;
    qint16 game = 0;
    bool operator==(const SeasonCursor &o) const { return week == o.week && game == o.game; }
};

// The season progress file GTL.kv: two lines of decimal digits, week then game, each ending CR LF.
namespace SeasonProgress {

inline constexpr const char *FileName = "GTL.kv";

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

} // namespace SeasonProgress

// The ordinal of the away team of `game`: 1 for a game below 2, else 2 x game - 1.
qint16 AwayFieldIndex(qint16 game);
