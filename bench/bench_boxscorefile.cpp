// A season posted from a box-score file against the same games posted through the posting
// functions in a loop, each on a fresh copy of the same scheduled season.
#include "BenchSeason.h"
#include "BenchTiming.h"

#include "entry/BoxScoreFile.h"
#include "entry/GameAdvance.h"
#include "entry/GamePosting.h"
#include "entry/SpreadCounters.h"
#include "schedule/ScheduleImport.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/NewSeason.h"
#include "store/ShippedData.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

namespace {

using namespace BenchTiming;

// nflverse's file also holds the post-season, in the weeks after these.
constexpr qint16 RegularWeeks2023 = 18;
constexpr int RegularGames2023 = 272;

// Each game as the entry form's cycle takes it: posted with the cursor moved past it, the answer
// its line gives recorded, and the season backed up at a week's end.
void postInLoop(const LeagueDatabase &db, const QVector<BoxScoreFile::FileGame> &games)
{
    for (const BoxScoreFile::FileGame &g : games) {
        GameAdvance::Step step = GameAdvance::postAndMoveOn(db, {g.week, g.slot}, g.game, g.known);
        if (g.answer)
            SpreadCounters::recordAt(db, g.week, g.slot, g.game.away, g.game.home, *g.answer);
        GameAdvance::endWeek(db, step);
    }
}

// Made once: the 2023 season as kelvaro98-newseason makes it from nflverse's file (the shipped
// league of its era, the schedule and the lines), its regular season's games, and the box-score
// file written from a copy with those games posted by the loop.
class Season2023
{
public:
    static const Season2023 &instance()
    {
        static const Season2023 made;
        return made;
    }
    QString scheduled() const { return m_scheduled.path(); }
    QString boxFile() const { return QDir(m_files.path()).filePath(QStringLiteral("box.csv")); }
    const QVector<BoxScoreFile::FileGame> &games() const { return m_games; }

private:
    Season2023()
    {
        const QString gamesFile =
            ShippedData::path(QStringLiteral("seasons/nflverse-games-2023.csv"));
        const ScheduleImport::Season season = ScheduleImport::readSeason(gamesFile, 2023);
        NewSeason::create(m_scheduled.path(), season.teams,
                          ShippedData::path(QStringLiteral("reports")),
                          [&](const LeagueDatabase &db) { ScheduleImport::store(db, season); });
        const BenchSeason played(m_scheduled.path());
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, played.databasePath());
        // nflverse's file is a file of scores; the rest of each box score is made up.
        MadeUpFigures figures(2023);
        for (BoxScoreFile::FileGame game : BoxScoreFile::readFile(db, gamesFile).games) {
            if (game.week > RegularWeeks2023)
                continue;
            figures.fill(game.game);
            game.known = GamePosting::Known::BoxScore;
            m_games << game;
        }
        if (m_games.size() != RegularGames2023)
            throw KelvaroError(
                QStringLiteral("The 2023 season has %1 regular-season games, not %2.")
                    .arg(m_games.size())
                    .arg(RegularGames2023));
        postInLoop(db, m_games);
        BoxScoreFile::writeFile(db, boxFile());
    }

    QTemporaryDir m_scheduled;
    QTemporaryDir m_files;
    QVector<BoxScoreFile::FileGame> m_games;
};

// The whole regular season each way per iteration, in turns that alternate, each on its own copy
// of the scheduled season; both pay the week's-end backups. The time is the file's: read,
// checked and posted.
void BM_PostSeasonFromFile(benchmark::State &state)
{
    const Season2023 &made = Season2023::instance();
    double seconds[2] = {0, 0}; // the file, the loop
    // Most of the wall time is the disk's syncs, the same for both; the processor's time is what
    // the file adds, without their noise.
    double cpuSeconds[2] = {0, 0};
    int turn = 0;
    for (auto _ : state) {
        const BenchSeason fromFile(made.scheduled());
        const BenchSeason inLoop(made.scheduled());
        const LeagueDatabase fileDb({}, LeagueDatabase::Mode::ReadWrite, fromFile.databasePath());
        const LeagueDatabase loopDb({}, LeagueDatabase::Mode::ReadWrite, inLoop.databasePath());
        int posted = 0;
        const std::function<void()> runs[2] = {
            [&] {
                posted = BoxScoreFile::post(fileDb, BoxScoreFile::readFile(fileDb, made.boxFile()))
                             .posted;
            },
            [&] { postInLoop(loopDb, made.games()); }};
        double fileTime = 0;
        for (int i = 0; i < 2; ++i) {
            const int which = (turn + i) % 2;
            const std::clock_t cpuBefore = std::clock();
            const double taken = secondsOf(runs[which]);
            cpuSeconds[which] += double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
            seconds[which] += taken;
            if (which == 0)
                fileTime = taken;
        }
        turn ^= 1;
        if (posted != made.games().size())
            throw KelvaroError(QStringLiteral("The file posted %1 games.").arg(posted));
        state.SetIterationTime(fileTime);
    }
    state.counters["games"] = double(made.games().size());
    state.counters["loop_ms"] = msPerIteration(seconds[1]);
    state.counters["x_loop"] = seconds[0] / seconds[1];
    state.counters["cpu_ms"] = msPerIteration(cpuSeconds[0]);
    state.counters["loop_cpu_ms"] = msPerIteration(cpuSeconds[1]);
    state.counters["x_loop_cpu"] = cpuSeconds[0] / cpuSeconds[1];
}
BENCHMARK(BM_PostSeasonFromFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
