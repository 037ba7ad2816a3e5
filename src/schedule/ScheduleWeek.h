#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Recordset;

// One week of the schedule as the user or a schedule file gives it: up to sixteen games, each an
// away and a home team name or "No Game".
namespace ScheduleWeek {

struct Game
{
    QString away;
    QString home;
};

enum class Side { Away, Home };

// What a team box stores for `typed`: "No Game" when empty, the league's own spelling when it
// names a team (or "No Game") apart from letter case, else `typed` unchanged.
QString pick(const QString &typed, const QStringList &teams);

// Why a week cannot be stored: a side that is neither a team nor "No Game"; a team picked twice
// (a posting would then count both games into the same records); a game of one team, or a game
// after an empty one (the week's games end at its first empty slot); or a posted game whose
// teams changed (`posted`, the week's posted games by game from 1), which would leave its totals
// beside the schedule.
// `game` (from 1) and `side` name the box to correct.
struct Refusal
{
    int game;
    Side side;
    QString message;
};
std::optional<Refusal> refusal(const QVector<Game> &games, const QStringList &teams,
                               const QHash<int, Game> &posted = {});

// The games of every slot of the Schedule row that `schedule` stands on, in slot order.
QVector<Game> read(const Recordset &schedule);

// The games of every slot of week `week` (seeking `schedule` through Week), or none when Schedule
// has no row for the week.
QVector<Game> readWeek(Recordset &schedule, qint16 week);

// Writes `games` into the current row of a Schedule record set; slots past them get "No Game".
void write(Recordset &schedule, const QVector<Game> &games);

} // namespace ScheduleWeek
