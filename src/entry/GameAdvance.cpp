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

// The two team fields after `fieldIndex`, which ends on the home team's. Only those two are
// read: the walk past a posting reads a week's row afresh, and the whole row is twice the work.
Slot readNextSlot(const Recordset &schedule, qint16 &fieldIndex)
{
    const qint16 away = ++fieldIndex;
    const qint16 home = ++fieldIndex;
    if (!schedule.hasCurrentRow())
        return {League::noGame(), League::noGame()};
    schedule.read({away, home});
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

// The games before `game` of week `week` that are not posted, where the cursor passed them by.
// The week's games end at its first empty slot, as Go to Game lists them.
int notPostedBefore(const LeagueDatabase &db, qint16 week, qint16 game)
{
    Recordset schedule(db, QStringLiteral("Schedule"));
    goToWeek(schedule, week);
    int count = 0;
    qint16 field = 0;
    for (qint16 earlier = 1; earlier < game; ++earlier) {
        const Slot slot = readNextSlot(schedule, field);
        if (slot.away == League::noGame())
            break;
        if (GamePosting::progress(db, week, earlier, slot.away, slot.home) ==
            GamePosting::Progress::NotPosted)
            ++count;
    }
    return count;
}

// The walk of nextAfter from `posted`, where the games of its week before `keyedFrom` are the
// ones it counts as left behind.
Step walkPast(const LeagueDatabase &db, SeasonCursor posted, qint16 keyedFrom)
{
    // One walk through the schedule from the posted game, each slot it passes read once.
    Recordset schedule(db, QStringLiteral("Schedule"));
    goToWeek(schedule, posted.week);
    Cursor cursor{posted, qint16(AwayFieldIndex(posted.game) + 1)};
    Step step = stepPast(schedule, cursor);
    while (!step.closeForm &&
           GamePosting::progress(db, step.cursor.week, step.cursor.game, step.next.away,
                                 step.next.home) != GamePosting::Progress::NotPosted) {
        Step further = stepPast(schedule, cursor);
        further.messages = step.messages + further.messages;
        further.messages.removeDuplicates();
        further.weeksEnded = step.weeksEnded + further.weeksEnded;
        step = further;
    }
    // A week left before all its games are keyed ends all the same, whether at its last game or
    // past later games posted already; the user hears that some were left.
    if (step.weeksEnded.contains(posted.week)) {
        if (const int left = notPostedBefore(db, posted.week, keyedFrom))
            step.messages << QStringLiteral("Week %1 still has %2 not posted; Menu \u2192 Go to "
                                            "Game\u2026 reaches them.")
                                 .arg(posted.week)
                                 .arg(left == 1 ? QStringLiteral("a game")
                                                : QStringLiteral("%1 games").arg(left));
    }
    return step;
}

} // namespace

Step nextAfter(const LeagueDatabase &db, SeasonCursor posted)
{
    return walkPast(db, posted, posted.game);
}

std::optional<Step> pastEmptySlot(const LeagueDatabase &db, SeasonCursor at)
{
    if (at.game < 2 || at.game > Schema::GamesPerWeek)
        return std::nullopt;
    Recordset schedule(db, QStringLiteral("Schedule"));
    goToWeek(schedule, at.week);
    qint16 field = 0;
    if (readNextSlot(schedule, field).away == League::noGame())
        return std::nullopt;
    field = qint16(AwayFieldIndex(at.game) - 1);
    if (readNextSlot(schedule, field).away != League::noGame())
        return std::nullopt;
    // As if the game before the slot had just been posted: every game of the week is left
    // behind the slot, that one too.
    Step step = walkPast(db, {at.week, qint16(at.game - 1)}, at.game);
    step.fileFailure = SeasonProgress::move(db, step.cursor);
    endWeek(db, step);
    return step;
}

Step postAndMoveOn(const LeagueDatabase &db, SeasonCursor at, const BoxScore::Game &game,
                   GamePosting::Known known)
{
    Step step = nextAfter(db, at);
    GamePosting::post(db, at.week, at.game, game, known, step.cursor);
    step.fileFailure = SeasonProgress::follow(db, step.cursor);
    return step;
}

Step advance(const LeagueDatabase &db, SeasonCursor answered)
{
    Step step = nextAfter(db, answered);
    step.fileFailure = SeasonProgress::move(db, step.cursor);
    endWeek(db, step);
    return step;
}

void endWeek(const LeagueDatabase &db, Step &step)
{
    for (const qint16 week : std::as_const(step.weeksEnded))
        step.backup = backUp(db, week);
    step.weeksEnded.clear();
}

} // namespace GameAdvance
