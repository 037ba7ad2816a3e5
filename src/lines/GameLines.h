#pragma once

#include <QHash>
#include <QHashFunctions>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class LeagueDatabase;

// The betting line of each game, kept in the table `lines` by week, away and home team: the
// spread as the points the home team is favoured by (3.5: home by 3.5; -3.5: away by 3.5), the
// total, where they came from and when they changed, and the game's facts a schedule file gives.
namespace GameLines {

struct Line
{
    int week = 0;
    QString away;
    QString home;
    std::optional<double> spread;
    std::optional<double> total;
    QString source;  // Imported or Typed
    QString changed; // ISO 8601, UTC
    QString gameday;
    bool neutral = false;
    QString surface; // as the schedule file writes it ("grass", "fieldturf", ...)
    QString roof;
    // American odds (-150: stake 150 to win 100; +130: stake 100 to win 130).
    std::optional<double> awayMoneyline;
    std::optional<double> homeMoneyline;
};

inline QString imported()
{
    return QStringLiteral("imported");
}
inline QString typed()
{
    return QStringLiteral("typed");
}

// A game as the season's tables tell it apart: its week and its two teams. The names are kept
// apart, not joined into one text, since a league's team name may hold any separator.
struct GameKey
{
    int week = 0;
    QString away;
    QString home;

    friend bool operator==(const GameKey &a, const GameKey &b)
    {
        return a.week == b.week && a.away == b.away && a.home == b.home;
    }
    friend size_t qHash(const GameKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.week, key.away, key.home);
    }
};

// The lines of week `week`, or of every week when none is given, in week and posting order.
QVector<Line> read(const LeagueDatabase &db, std::optional<int> week = std::nullopt);
// The year the season's first dated game is played in; 0 when no line has a date.
int seasonYear(const LeagueDatabase &db);
std::optional<Line> find(const LeagueDatabase &db, int week, const QString &away,
                         const QString &home);

// The lines of one week or of all, looked up by a game; a game without a row has an empty line.
class LineBook
{
public:
    explicit LineBook(const LeagueDatabase &db, std::optional<int> week = std::nullopt);
    Line of(int week, const QString &away, const QString &home) const;

private:
    QHash<GameKey, Line> m_lines;
};

// Stores whole rows, replacing a game's row, in one transaction (the schedule import); a row
// with a spread or total and no time is stamped with the time now.
void store(const LeagueDatabase &db, const QVector<Line> &lines);

// Sets the spread and total of each game (its other facts kept, a row made when it has none),
// with `source` and the time now, in one transaction; `alsoWithin` runs in it before the commit
// (the spread answers that follow the lines).
void setLines(const LeagueDatabase &db, const QVector<Line> &lines, const QString &source,
              const std::function<void()> &alsoWithin = {});

// The surface a game is played on, "Grass" or "Turf": on a neutral site with a known surface,
// the site's; otherwise `homeFieldType`, the home team's field.
QString surfaceOf(const LeagueDatabase &db, int week, const QString &away, const QString &home,
                  const QString &homeFieldType);

// The schedule file's surface as a field type: "grass" and "dessograss" are Grass, any other
// known surface Turf; empty for an empty one.
QString fieldTypeOf(const QString &surface);

} // namespace GameLines
