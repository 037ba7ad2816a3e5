#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// What the league is made of: divisions, surfaces, the "No Game" marker and the league file.
namespace League {

inline QString noGame()
{
    return QStringLiteral("No Game");
}
// The six divisions of 1999-2001 first, then the four that 2002 added.
QStringList divisionNames();
QStringList fieldTypes();

// The three teaminfo counters of a result kind, e.g. afceastwins / afceastlosses / afceastties.
struct Counters
{
    QString win;
    QString loss;
    QString tie;
};
// By exact (case-sensitive) name; nothing for a name that is not a division.
std::optional<Counters> divisionCounters(const QString &division);
// "Grass" or "Turf"; nothing for any other text.
std::optional<Counters> surfaceCounters(const QString &fieldType);

struct Team
{
    QString name;
    QString abbr;
    QString division;
    QString fieldType;
    QString weatherUrl;
};

inline constexpr int MaxNameLength = 30;
inline constexpr int MaxAbbrLength = 5;
inline QString defaultLinesUrl()
{
    return QStringLiteral("https://www.espn.com/nfl/lines");
}

// A league file: a header naming teamname, abbr, division, fieldtype and weatherurl, then a team
// per line. Throws KelvaroError with `source` and the line number of the first bad line.
QVector<Team> parseLeague(const QByteArray &bytes, const QString &source);
// The largest league file read: a league of a few dozen teams is a few KB.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;
QVector<Team> readLeagueFile(const QString &path);

inline constexpr int FirstSeason = 1999;
// The shipped league file (relative to the shipped data) of the teams that played `season`;
// without a season, today's. Throws KelvaroError for a season before FirstSeason.
QString shippedLeagueFile(std::optional<int> season = std::nullopt);

} // namespace League
