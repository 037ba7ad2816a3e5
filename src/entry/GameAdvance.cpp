#include "GameAdvance.h"

#include "GamePosting.h"

#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/SeasonBackup.h"
#include "store/SeasonProgress.h"

#include <algorithm>

namespace GameAdvance {

namespace {

// The ordinal of the last home team field of a Schedule row (Week is field 0).
constexpr qint16 LastHomeOrdinal = 2 * Schema::GamesPerWeek;

// Every team field of a Schedule row, in order.
const QVector<int> &teamOrdinals()
{
    static const QVector<int> ordinals = [] {
        QVector<int> all;
        for (int ordinal = 1; ordinal <= LastHomeOrdinal; ++ordinal)
            all << ordinal;
        return all;
    }();
    return ordinals;
}

// The two team fields after `fieldIndex`, which ends on the home team's. The week's row is read
// whole at its first game: each later game of the week then costs no statement.
Slot readNextSlot(const Recordset &schedule, qint16 &fieldIndex)
{
    const qint16 away = ++fieldIndex;
    const qint16 home = ++fieldIndex;
    if (!schedule.hasCurrentRow())
        return {League::noGame(), League::noGame()};
    schedule.read(teamOrdinals());
    return {schedule.text(away), schedule.text(home)};
}

// Through a connection of its own, so that no statement of the form's is in the way of the copy.
WeekBackup backUp(const LeagueDatabase &season, qint16 week)
{
    WeekBackup backup;
    backup.week = week;
    try {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, season.path());
        backup.file = SeasonBackup::backUpWeek(db, week);
    } catch (const KelvaroError &error) {
        backup.failure = error.message();
    }
    return backup;
}

// The week-th row in stored order; no current row when the schedule holds fewer weeks.
void goToWeek(Recordset &schedule, qint16 week)
{
    schedule.moveToPosition(std::max(0, week - 1));
}

} // namespace

QString WeekBackup::outcome() const
{
    return failure.isEmpty()
               ? QStringLiteral("Week %1 was backed up to %2.").arg(week).arg(file)
               : QStringLiteral("Week %1 was not backed up: %2").arg(week).arg(failure);
}

Slot loadCursorSlot(Recordset &schedule, Cursor &cursor)
{
    const SeasonCursor place = SeasonProgress::read(schedule.database());
    // A game past the week's last would read past the Schedule row's last team field; a week or
    // game below 1 names no slot either, and a posting there would land beside the schedule.
    if (place.game > Schema::GamesPerWeek || place.game < 1 || place.week < 1)
        throw KelvaroError(
            QStringLiteral("The season progress file \"%1\" names game %2 of week %3; "
                           "a week has games 1 to %4.")
                .arg(QString::fromLatin1(SeasonProgress::FileName))
                .arg(place.game)
                .arg(place.week)
                .arg(Schema::GamesPerWeek));
    goToWeek(schedule, place.week);
    cursor = {place, qint16(AwayFieldIndex(place.game) - 1)};
    return readNextSlot(schedule, cursor.TeamFieldIndex);
}

Step stepPast(Recordset &schedule, Cursor &cursor)
{
    SeasonCursor &place = cursor.place;
    const qint16 postedWeek = place.week;
    Step step;
    const bool weekWrapped = cursor.TeamFieldIndex == LastHomeOrdinal;
    if (weekWrapped) {
        cursor.TeamFieldIndex = 0;
        ++place.week;
        if (schedule.hasCurrentRow())
            schedule.moveNext();
        step.messages << finalGameMessage();
    }
    step.next = readNextSlot(schedule, cursor.TeamFieldIndex);
    if (++place.game > Schema::GamesPerWeek)
        place.game = 1;
    if (step.next.away == League::noGame()) {
        // After a full week the cursor is already on game 1 of the next week, which waits for
        // its schedule; moving on again would skip it.
        if (!weekWrapped) {
            step.messages << finalGameMessage();
            ++place.week;
            place.game = 1;
        }
        step.closeForm = true;
    }
    step.cursor = place;
    if (place.week != postedWeek)
        step.weeksEnded << postedWeek;
    return step;
}

namespace {

Step stepPastOnSchedule(Recordset &schedule, SeasonCursor posted)
{
    goToWeek(schedule, posted.week);
    Cursor cursor{posted, qint16(AwayFieldIndex(posted.game) + 1)};
    return stepPast(schedule, cursor);
}

// The games of `week` before `game` that are not posted, where the cursor passed them by.
int earlierNotPosted(const LeagueDatabase &db, Recordset &schedule, SeasonCursor posted)
{
    goToWeek(schedule, posted.week);
    int count = 0;
    qint16 field = 0;
    for (qint16 game = 1; game < posted.game; ++game) {
        const Slot slot = readNextSlot(schedule, field);
        if (slot.away != League::noGame() &&
            GamePosting::progress(db, posted.week, game, slot.away, slot.home) ==
                GamePosting::Progress::NotPosted)
            ++count;
    }
    return count;
}

} // namespace

Step nextAfter(const LeagueDatabase &db, SeasonCursor posted)
{
    Recordset schedule(db, QStringLiteral("Schedule"));
    Step step = stepPastOnSchedule(schedule, posted);
    // A week's last game keyed before the others ends the week all the same; the user hears
    // that some were left.
    if (step.weeksEnded.contains(posted.week)) {
        if (const int left = earlierNotPosted(db, schedule, posted))
            step.messages << QStringLiteral("Week %1 still has %2 not posted; Menu \u2192 Go to "
                                            "Game\u2026 reaches them.")
                                 .arg(posted.week)
                                 .arg(left == 1 ? QStringLiteral("a game")
                                                : QStringLiteral("%1 games").arg(left));
    }
    while (!step.closeForm &&
           GamePosting::progress(db, step.cursor.week, step.cursor.game, step.next.away,
                                 step.next.home) != GamePosting::Progress::NotPosted) {
        Step further = stepPastOnSchedule(schedule, step.cursor);
        further.messages = step.messages + further.messages;
        further.messages.removeDuplicates();
        further.weeksEnded = step.weeksEnded + further.weeksEnded;
        step = further;
    }
    return step;
}

void endWeek(const LeagueDatabase &db, Step &step)
{
    for (const qint16 week : std::as_const(step.weeksEnded))
        step.backup = backUp(db, week);
    step.weeksEnded.clear();
}

Step advance(Recordset &schedule, Cursor &cursor)
{
    Step step = stepPast(schedule, cursor);
    if (const QString why = SeasonProgress::move(schedule.database(), step.cursor); !why.isEmpty())
        step.messages << why;
    endWeek(schedule.database(), step);
    return step;
}

Step advanceOnSchedule(const LeagueDatabase &db, SeasonCursor answered)
{
    Recordset schedule(db, QStringLiteral("Schedule"));
    goToWeek(schedule, answered.week);
    Cursor cursor{answered, qint16(AwayFieldIndex(answered.game) + 1)};
    return advance(schedule, cursor);
}

std::optional<WeekBackup> backUpMissedWeek(const LeagueDatabase &db)
{
    const std::optional<int> week = SeasonBackup::missedWeek(db);
    if (!week)
        return std::nullopt;
    return backUp(db, qint16(*week));
}

} // namespace GameAdvance
