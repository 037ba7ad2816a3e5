#pragma once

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
// What an advance owes once its game is answered: the copies of the weeks it left, made now. A
// failed copy never fails the week; step.backup says what became of the last.
void endWeek(const LeagueDatabase &db, Step &step);
// stepPast, the cursor moved there (SeasonProgress::move) and the week ended.
Step advance(Recordset &schedule, Cursor &cursor);
// The same past the game `answered`, on a Schedule of its own.
Step advanceOnSchedule(const LeagueDatabase &db, SeasonCursor answered);
// The copy the advance past a week's last game would have made, when the run that moved the
// cursor stopped before it (SeasonBackup::missedWeek); made now, before the next week's first
// posting. Nothing when no week misses its copy.
std::optional<WeekBackup> backUpMissedWeek(const LeagueDatabase &db);

} // namespace GameAdvance
