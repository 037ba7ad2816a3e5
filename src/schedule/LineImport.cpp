/*
 * Finds which season of a games file matches the schedule in the database and sets that season's
 * spreads and totals for the scheduled games. plan() reads the file once, has
 * ScheduleImport::lines take each of its seasons with the shipped league of that year, and keeps
 * the season with the most games in the schedule. It writes nothing, so a caller can look at the
 * typed lines it lists before apply() stores; importFile() runs the two in a row.
 */
#include "LineImport.h"

#include "ScheduleImport.h"
#include "lines/GameLines.h"
#include "store/CsvTable.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/ShippedData.h"
#include "store/WholeFile.h"

#include <QSet>
#include <algorithm>

namespace LineImport {

namespace {

// The key is week, away and home together, so the same two teams in another week, or with the home
// side swapped, do not match.
QSet<GameLines::GameKey> scheduledGames(const LeagueDatabase &db)
{
    Recordset schedule(db, QStringLiteral("Schedule"));
    QSet<GameLines::GameKey> games;
    for (int week = 1; week <= Schema::ScheduleWeeks; ++week) {
        for (const ScheduleWeek::Game &game : ScheduleWeek::readWeek(schedule, qint16(week))) {
            if (game.away != League::noGame())
                games.insert({week, game.away, game.home});
        }
    }
    return games;
}

// Each season once, in the order of the file, which decides a tie in plan().
QVector<int> seasonsOf(const QByteArray &bytes, const QString &source)
{
    const CsvTable table(bytes, source, {QStringLiteral("season")});
    QVector<int> seasons;
    for (const CsvTable::Row &row : table.rows()) {
        const int season = table.cell(row, QStringLiteral("season")).toInt();
        if (season >= League::FirstSeason && !seasons.contains(season))
            seasons << season;
    }
    return seasons;
}

struct Candidate
{
    int season = 0;
    // Counts the season's games whether scheduled or not; plan() measures the match against it.
    int fileGames = 0;
    QVector<GameLines::Line> games; // those of the schedule
};

} // namespace

Plan plan(const LeagueDatabase &db, const QString &path)
{
    const QByteArray bytes = WholeFile::read(path, QStringLiteral("The lines file"), MaxFileBytes);
    const QSet<GameLines::GameKey> scheduled = scheduledGames(db);
    Candidate best;
    QString firstProblem;
    for (const int season : seasonsOf(bytes, path)) {
        Candidate candidate{season, 0, {}};
        try {
            const QVector<League::Team> teams =
                League::readLeagueFile(ShippedData::path(League::shippedLeagueFile(season)));
            const QVector<GameLines::Line> games =
                ScheduleImport::lines(bytes, path, teams, season);
            candidate.fileGames = int(games.size());
            for (const GameLines::Line &game : games) {
                if (scheduled.contains({game.week, game.away, game.home}))
                    candidate.games << game;
            }
        } catch (const KelvaroError &error) {
            // One season that cannot be read does not end the search. Its message is shown only
            // when no season is chosen, and only the first is kept.
            if (firstProblem.isEmpty())
                firstProblem = error.message();
            continue;
        }
        // A tie stays with the season that comes first in the file.
        if (candidate.games.size() > best.games.size())
            best = candidate;
    }
    // Another season shares a few games with this one (the same teams in the same week); the
    // same season shares most.
    if (best.games.isEmpty() || best.games.size() * 2 <= best.fileGames) {
        // Exactly half is refused too: 136 of 272 games gives 272 <= 272, while 137 gives 274 and
        // passes.
        const QString closest =
            best.games.isEmpty()
                ? QString()
                : QStringLiteral(" (the closest, %1, has %2 of its %3 games in it)")
                      .arg(best.season)
                      .arg(best.games.size())
                      .arg(best.fileGames);
        throw KelvaroError(
            QStringLiteral(
                "No season of \"%1\" is this season's schedule%2, so no line was imported.%3")
                .arg(path, closest,
                     firstProblem.isEmpty() ? QString() : QStringLiteral("\n\n") + firstProblem));
    }

    // A line the file leaves empty keeps what is stored.
    const GameLines::LineBook stored(db);
    Plan plan;
    plan.season = best.season;
    for (GameLines::Line game : std::as_const(best.games)) {
        // Tests whether a figure is present, not its value: a spread of 0 is a line.
        if (!game.spread && !game.total)
            continue;
        const GameLines::Line kept = stored.of(game.week, game.away, game.home);
        game.spread = game.spread ? game.spread : kept.spread;
        game.total = game.total ? game.total : kept.total;
        // Compared after the gaps are filled, so an empty figure is no difference. Typed 3 and 44
        // against a file with 3.5 and no total becomes 3.5 and 44, and differs by the spread
        // alone.
        if (kept.source == GameLines::typed() &&
            (game.spread != kept.spread || game.total != kept.total))
            plan.typedDiffering << kept;
        plan.lines << game;
    }
    return plan;
}

Outcome apply(const LeagueDatabase &db, const Plan &plan, TypedLines typed,
              const std::function<void(const QVector<GameLines::Line> &)> &alsoWithin)
{
    QSet<GameLines::GameKey> kept;
    if (typed == TypedLines::Keep) {
        // plan.lines holds these games as well, so keeping the typed lines means leaving their
        // keys out below.
        for (const GameLines::Line &line : plan.typedDiffering)
            kept.insert({line.week, line.away, line.home});
    }
    QVector<GameLines::Line> changes;
    for (const GameLines::Line &line : plan.lines) {
        if (!kept.contains({line.week, line.away, line.home}))
            changes << line;
    }
    // Calling an empty std::function would throw, hence the test inside.
    GameLines::setLines(db, changes, GameLines::imported(), [&] {
        if (alsoWithin)
            alsoWithin(changes);
    });
    return {plan.season, int(changes.size())};
}

Outcome importFile(const LeagueDatabase &db, const QString &path, TypedLines typed)
{
    return apply(db, plan(db, path), typed);
}

} // namespace LineImport
