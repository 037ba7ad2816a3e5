// Posts the games of the season in the current directory one after the other, as the statistics
// entry form and the spread coverage dialog do, until the schedule runs out; along the way it
// corrects and removes games already posted, as a user does under "Posted Games…". tst_crash
// kills it at random points; each start picks up where the season's files say the last one
// stopped.

#include "CrashAnswers.h"

#include "entry/GameAdvance.h"
#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/SpreadCounters.h"
#include "schedule/ScheduleWeek.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/SeasonProgress.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>

namespace {

ScheduleWeek::Game slotAt(const LeagueDatabase &db, SeasonCursor cursor)
{
    Recordset schedule(db, QStringLiteral("Schedule"));
    return ScheduleWeek::readWeek(schedule, cursor.week).at(cursor.game - 1);
}

// Posts and answers the game at `cursor`, where a kill left it unposted or unanswered; as the
// form does, a posting on the cursor moves it on in the same transaction, and the week's end
// comes after the answer.
void postAndAnswer(const LeagueDatabase &db, SeasonCursor cursor, bool onTheCursor)
{
    const ScheduleWeek::Game slot = slotAt(db, cursor);
    std::optional<GameAdvance::Step> step;
    if (GamePosting::progress(db, cursor.week, cursor.game, slot.away, slot.home) ==
        GamePosting::Progress::NotPosted) {
        const BoxScore::Game game =
            crashBoxScore(cursor.week, cursor.game, slot.away, slot.home, CrashBox::AsTyped);
        if (onTheCursor) {
            step = GameAdvance::postAndMoveOn(db, cursor, game, GamePosting::Known::BoxScore);
            if (!step->fileFailure.isEmpty())
                throw KelvaroError(step->fileFailure);
        } else {
            GamePosting::post(db, cursor.week, cursor.game, game);
        }
    }
    const SeasonLedger::PostedGame posted =
        *SeasonLedger::find(db, cursor.week, cursor.game, slot.away, slot.home);
    if (!posted.answer)
        SpreadCounters::record(db, posted, crashAnswerFor(cursor.week, cursor.game));
    if (step)
        GameAdvance::endWeek(db, *step);
}

// What the user does before posting game `index` of the season: the game after a multiple of
// three corrects the game before it, the next one removes the game before it and keys it in
// again.
void changeEarlierGame(const LeagueDatabase &db, int index)
{
    if (index % 3 == 0)
        return;
    const SeasonCursor earlier = crashCursorOf(index - 1);
    const ScheduleWeek::Game slot = slotAt(db, earlier);
    const SeasonLedger::PostedGame posted =
        *SeasonLedger::find(db, earlier.week, earlier.game, slot.away, slot.home);
    if (index % 3 == 1) {
        GamePosting::correct(
            db, posted,
            crashBoxScore(earlier.week, earlier.game, slot.away, slot.home, CrashBox::Corrected));
        return;
    }
    GamePosting::remove(db, posted);
    postAndAnswer(db, earlier, false);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    try {
        const LeagueDatabase db({QStringLiteral("Schedule"), QStringLiteral("teaminfo"),
                                 QStringLiteral("scores"), QStringLiteral("boxscores")},
                                LeagueDatabase::Mode::ReadWrite,
                                LeagueDatabase::pathIn(app.arguments().value(1)));
        std::puts("ready");
        std::fflush(stdout);
        for (;;) {
            Recordset schedule(db, QStringLiteral("Schedule"));
            GameAdvance::Cursor at;
            if (GameAdvance::loadCursorSlot(schedule, at).away == League::noGame())
                return 0; // the season is over
            const SeasonCursor cursor = at.place;
            const int index = crashIndexOf(cursor);
            // A kill between a removal and the game's new posting left it open.
            if (index > 0)
                postAndAnswer(db, crashCursorOf(index - 1), false);
            // Before the cursor's posting, which moves the cursor past it.
            changeEarlierGame(db, index);
            // A game a kill left posted, or answered, goes on from there, as the form does.
            postAndAnswer(db, cursor, true);
            if (SeasonProgress::read(db) == cursor) {
                if (const QString why = GameAdvance::advance(db, cursor).fileFailure;
                    !why.isEmpty())
                    throw KelvaroError(why);
            }
        }
    } catch (const KelvaroError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
