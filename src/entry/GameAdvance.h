#pragma once

#include "schedule/ScheduleWeek.h"

#include <QString>
#include <QStringList>
#include <optional>

class LeagueDatabase;
class Recordset;

// The statistics entry form's walk through the schedule: which game slot the season cursor
// names, and the move to the next slot after a game has been answered for.
namespace GameAdvance {

using Slot = ScheduleWeek::Game;

// Activation: loads the cursor from GTL.kv, puts `schedule` on its week and reads its slot,
// leaving TeamFieldIndex on the home team's ordinal. A week without a row reads as "No Game".
Slot loadCursorSlot(Recordset &schedule);

// The copy of the season taken when an advance ends a week.
struct WeekBackup
{
    qint16 week = 0;
    QString file;    // where the copy went
    QString failure; // why there is none; empty when it was made
};

// What the form must do after an advance.
struct Step
{
    Slot next;
    QStringList messages; // to show, in order
    bool closeForm = false;
    std::optional<WeekBackup> backup; // set when the cursor moved to a later week
};

inline QString finalGameMessage()
{
    return QStringLiteral("That was the final game for the week!");
}

// Moves the cursor past the posted game (`schedule` on its week's row) and stores it in GTL.kv;
// at the end of a week, or past the last week of the schedule, to game 1 of the next week, and
// then backs the season up as it stands after that week. A failed backup never fails the advance.
Step advance(Recordset &schedule);
// The same when no statistics entry form is open: the week's row is found from the cursor.
Step advanceOnSchedule(const LeagueDatabase &db);

} // namespace GameAdvance
