#pragma once

#include "GamePosting.h"

#include "schedule/ScheduleWeek.h"
#include "store/SeasonProgress.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class LeagueDatabase;
class Recordset;

// The statistics entry form's walk through the schedule: which game slot the season cursor
// names, and the move to the next slot after a game has been answered for.
namespace GameAdvance {

using Slot = ScheduleWeek::Game;

// Where the entry form stands: the next game to key in, and the ordinal in the shown Schedule row
// of the team field read last (0 to 32).
struct Cursor
{
    SeasonCursor place;
    qint16 TeamFieldIndex = 0;
};

// Activation: loads `cursor` as the season database keeps it, puts `schedule` on its week and reads
// its slot, leaving TeamFieldIndex on the home team's ordinal. A week without a row reads as "No
// Game". When the file cannot be read or names no slot, it throws and `cursor` keeps its value.
Slot loadCursorSlot(Recordset &schedule, Cursor &cursor);

// The copy of the season taken when an advance ends a week.
struct WeekBackup
{
    qint16 week = 0;
    QString file;    // where the copy went
    QString failure; // why there is none; empty when it was made
    // As the status bar and the tools say it.
    QString outcome() const;
};

// What the form must do after an advance.
struct Step
{
    Slot next;
    SeasonCursor cursor;  // where the cursor stands now, as the season database keeps it
    QStringList messages; // to show, in order
    // Why GTL.kv does not follow the database's cursor, which the next opening writes again;
    // empty when it does.
    QString fileFailure;
    bool closeForm = false;
    QVector<qint16> weeksEnded;       // the weeks the cursor left, whose copies are owed
    std::optional<WeekBackup> backup; // the last copy, once endWeek made them (or failed to)
};

inline QString finalGameMessage()
{
    return QStringLiteral("That was the final game for the week!");
}

// Where the cursor goes past the posted game (`schedule` on its week's row), moving `cursor`
// there; at the end of a week, or past the last week of the schedule, to game 1 of the next
// week. Nothing is stored.
Step stepPast(Recordset &schedule, Cursor &cursor);
// The same past the game `posted`, and past the games after it posted already (the cursor was
// moved back to a postponed game): the next game not yet posted. Nothing is stored.
Step nextAfter(const LeagueDatabase &db, SeasonCursor posted);
// The cursor `at` on an empty slot of a week whose game 1 is a game (the schedule was changed
// under it): the week's games ended before it, so the week ends as a posting of the game before
// the slot would end it, the cursor moved on (SeasonProgress::move) and the week's copy made.
// Nothing, and nothing stored, when the slot holds a game, when it is a week's first (a bye week
// or one not scheduled yet waits for its schedule) or when the week has no row.
std::optional<Step> pastEmptySlot(const LeagueDatabase &db, SeasonCursor at);
// The game of slot `at` posted as `game` reads, the cursor moved on to nextAfter in the same
// transaction and GTL.kv following. The week's end waits for the game's answer (endWeek).
Step postAndMoveOn(const LeagueDatabase &db, SeasonCursor at, const BoxScore::Game &game,
                   GamePosting::Known known);
// The move past the game `answered`, posted before: nextAfter, the cursor moved there
// (SeasonProgress::move) and the week ended.
Step advance(const LeagueDatabase &db, SeasonCursor answered);
// What an advance owes once its game is answered: the copies of the weeks it left, made now. A
// failed copy never fails the week; step.backup says what became of the last.
void endWeek(const LeagueDatabase &db, Step &step);

} // namespace GameAdvance
