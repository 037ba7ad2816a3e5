// Posts the games of the season in the current directory one after the other, as the statistics
// entry form and the spread coverage dialog do, until the schedule runs out. tst_crash kills it at
// random points; each start picks up where the season's files say the last one stopped.

#include "CrashAnswers.h"

#include "entry/BoxScore.h"
#include "entry/GameAdvance.h"
#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/SpreadCounters.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/SeasonProgress.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// A box score that depends only on the slot, ties included.
BoxScore::Game boxScore(qint16 week, qint16 game, const GameAdvance::Slot &slot)
{
    BoxScore::Game box;
    box.away = slot.away;
    box.home = slot.home;
    for (int side = 0; side < 2; ++side) {
        for (int stat = 0; stat < BoxScore::StatCount; ++stat)
            box.sides[side].stats[stat] = qint16((week * 7 + game * 3 + stat * (side + 2)) % 45);
        box.sides[side].possessionSeconds = side == 0 ? 1800 + game : 1800 - game;
    }
    return box;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    try {
        const LeagueDatabase db(
            {QStringLiteral("Schedule"), QStringLiteral("teaminfo"), QStringLiteral("scores")});
        std::puts("ready");
        std::fflush(stdout);
        for (;;) {
            GameAdvance::Slot slot;
            {
                Recordset schedule(db, QStringLiteral("Schedule"));
                slot = GameAdvance::loadCursorSlot(schedule);
            }
            if (slot.away == League::noGame())
                return 0; // the season is over
            const qint16 week = CurrentWeek;
            const qint16 game = CurrentGame;
            // A game a kill left posted, or answered, goes on from there, as the form does.
            const GamePosting::Progress done =
                GamePosting::progress(db, week, game, slot.away, slot.home);
            if (done == GamePosting::Progress::NotPosted)
                GamePosting::post(db, week, game, boxScore(week, game, slot));
            if (done != GamePosting::Progress::Answered)
                SpreadCounters::record(db, *SeasonLedger::find(db, week, game, slot.away, slot.home,
                                                          SeasonLedger::Detail::Brief),
                                       crashAnswerFor(week, game));
            GameAdvance::advanceOnSchedule(db);
        }
    } catch (const KelvaroError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
