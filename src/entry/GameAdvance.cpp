#include "GameAdvance.h"

#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/SeasonBackup.h"
#include "store/SeasonProgress.h"

namespace GameAdvance {

namespace {

// The ordinal of the last home team field of a Schedule row (Week is field 0).
constexpr qint16 LastHomeOrdinal = 2 * Schema::GamesPerWeek;

// The two team fields after TeamFieldIndex, which ends on the home team's.
Slot readNextSlot(const Recordset &schedule)
{
    Slot slot;
    ++TeamFieldIndex;
    slot.away = schedule.hasCurrentRow() ? schedule.text(TeamFieldIndex) : League::noGame();
    ++TeamFieldIndex;
    slot.home = schedule.hasCurrentRow() ? schedule.text(TeamFieldIndex) : League::noGame();
    return slot;
}

// Through a connection of its own, so that no statement of the form's is in the way of the copy.
WeekBackup backUp(qint16 week)
{
    WeekBackup backup;
    backup.week = week;
    try {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly);
        backup.file = SeasonBackup::backUpWeek(db, week);
    } catch (const KelvaroError &error) {
        backup.failure = error.message();
    }
    return backup;
}

// The week-th row in stored order; no current row when the schedule holds fewer weeks.
void goToWeek(Recordset &schedule, qint16 week)
{
    schedule.moveFirst();
    for (int row = 1; row < week && schedule.hasCurrentRow(); ++row)
        schedule.moveNext();
}

} // namespace

Slot loadCursorSlot(Recordset &schedule)
{
    LoadCursor();
    // A game past the week's last would read past the Schedule row's last team field; a week or
    // game below 1 names no slot either, and a posting there would land beside the schedule.
    if (CurrentGame > Schema::GamesPerWeek || CurrentGame < 1 || CurrentWeek < 1)
        throw KelvaroError(
            QStringLiteral("The season progress file \"%1\" names game %2 of week %3; "
                           "a week has games 1 to %4.")
                .arg(QString::fromLatin1(SeasonProgress::FileName))
                .arg(CurrentGame)
                .arg(CurrentWeek)
                .arg(Schema::GamesPerWeek));
    goToWeek(schedule, CurrentWeek);
    TeamFieldIndex = qint16(AwayFieldIndex(CurrentGame) - 1);
    return readNextSlot(schedule);
}

Step advance(Recordset &schedule)
{
    const qint16 postedWeek = CurrentWeek;
    Step step;
    const bool weekWrapped = TeamFieldIndex == LastHomeOrdinal;
    if (weekWrapped) {
        TeamFieldIndex = 0;
        ++CurrentWeek;
        if (schedule.hasCurrentRow())
            schedule.moveNext();
        step.messages << finalGameMessage();
    }
    step.next = readNextSlot(schedule);
    if (++CurrentGame > Schema::GamesPerWeek)
        CurrentGame = 1;
    StoreCursor();
    if (step.next.away == League::noGame()) {
        // After a full week the cursor is already on game 1 of the next week, which waits for
        // its schedule; moving on again would skip it.
        if (!weekWrapped) {
            step.messages << finalGameMessage();
            ++CurrentWeek;
            CurrentGame = 1;
            StoreCursor();
        }
        step.closeForm = true;
    }
    if (CurrentWeek != postedWeek)
        step.backup = backUp(postedWeek);
    return step;
}

Step advanceOnSchedule(const LeagueDatabase &db)
{
    Recordset schedule(db, QStringLiteral("Schedule"));
    goToWeek(schedule, CurrentWeek);
    return advance(schedule);
}

} // namespace GameAdvance
