// Posting games through the core functions, and the floor they are measured against: the same
// rows written by bare statements prepared once, in the same transactions (the ledger row into a
// table of its own, since both post the same games), and one atomic replace of the progress file
// with its folder synced.
#include "BenchSeason.h"
#include "store/SeasonBackup.h"

#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/SeasonProgress.h"

#include "store/Schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace BoxScore;

// The teaminfo fields each side's own figures feed, in Stat order; then those its opponent's feed.
const char *const ownFields[StatCount] = {
    "pointsfor",     "firstdowns",         "offrushes",  "offrushingyards", "passing",
    "puntreturns",   "puntreturnyards",    "kickoffreturns", "kickoffreturnyards", "intmade",
    "intreturnyards", "completions",       "attempts",   "int",             "sacked",
    "sacksyardslost", "punts",             "fumbles",    "fumbleslost",     "penalties",
    "yardspenalized"};
const std::pair<const char *, Stat> opponentFields[] = {
    {"pointsagainst", Score},    {"firstdownsagainst", FirstDowns},
    {"defrushes", Rushes},       {"defrushingyards", RushesYards},
    {"passingagainst", Passing}, {"passingattemptsagainst", Attempts},
    {"sacksgained", Sacked},     {"fumblesrecovered", FumblesLost}};

QString raised(const QStringList &fields)
{
    QStringList parts;
    for (const QString &field : fields)
        parts << field + QStringLiteral(" = ") + field + QStringLiteral(" + ?");
    return parts.join(QStringLiteral(", "));
}

QStringList results(const QString &win, const QString &loss, const QString &tie)
{
    return {win, loss, tie};
}

class Floor
{
public:
    explicit Floor(const LeagueDatabase &db) : m_db(db)
    {
        QSqlQuery q = db.prepare(QStringLiteral("SELECT teamname, division, fieldtype FROM teaminfo"));
        LeagueDatabase::exec(q, QStringLiteral("reading the teams"));
        while (q.next())
            m_teams.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
        db.run(QStringLiteral("CREATE TABLE floor_boxscores AS SELECT * FROM boxscores WHERE 0"));
        db.run(QStringLiteral("CREATE INDEX floor_slot ON floor_boxscores (Week, Game)"));
    }

    void play(qint16 week, const Season1999::Result &played, SeasonCursor next)
    {
        const Game &game = played.game;
        QSqlDatabase sql = m_db.database();
        sql.transaction();
        for (Side side : {Away, Home})
            addTotals(game, side);
        for (Side side : {Away, Home})
            addSeries(game, side);
        QSqlQuery &score = prepared(QStringLiteral("scores"), [] {
            return QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, "
                                  "homescore) VALUES (?, ?, ?, ?, ?)");
        });
        run(score, {week, game.away, game.sides[Away].stats[Score], game.home,
                    game.sides[Home].stats[Score]});
        keepBox(week, next.game, game);
        sql.commit();

        sql.transaction();
        const bool push = played.answer == SpreadCounters::Answer::Push;
        const bool awayCovered = played.answer == SpreadCounters::Answer::AwayCovered;
        raiseSpread(game.away, push ? "push" : awayCovered ? "covered" : "dncover");
        raiseSpread(game.home, push ? "push" : awayCovered ? "dncover" : "covered");
        QSqlQuery &answer = prepared(QStringLiteral("answer"), [] {
            return QStringLiteral("UPDATE floor_boxscores SET answer = ?, changed = ? WHERE "
                                  "rowid = (SELECT rowid FROM floor_boxscores WHERE Week = ? AND "
                                  "Game = ?)");
        });
        run(answer, {QStringLiteral("push"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate),
                     week, next.game});
        sql.commit();

        QSaveFile file(QString::fromLatin1(SeasonProgress::FileName));
        file.open(QIODevice::WriteOnly);
        file.write(SeasonProgress::format(next));
        file.commit();
        const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
        ::fsync(folder);
        ::close(folder);
    }

private:
    struct Team
    {
        QString division;
        QString fieldType;
    };

    // Each statement is prepared on its first use and kept by the connection.
    template<typename MakeSql>
    QSqlQuery &prepared(const QString &key, MakeSql makeSql)
    {
        return m_db.cached(QStringLiteral("floor ") + key, makeSql);
    }

    void keepBox(qint16 week, qint16 slot, const Game &game)
    {
        QSqlQuery &q = prepared(QStringLiteral("ledger"), [] {
            QStringList columns, placeholders;
            for (const QString &side : {QStringLiteral("away"), QStringLiteral("home")}) {
                for (const QString &figure : Schema::boxFigures())
                    columns << side + figure;
            }
            for (int i = 0; i < columns.size() + 9; ++i)
                placeholders << QStringLiteral("?");
            return QStringLiteral("INSERT INTO floor_boxscores (Week, Game, Teamaway, Teamhome, "
                                  "surface, awaydivision, homedivision, posted, changed, %1) "
                                  "VALUES (%2)")
                .arg(columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
        });
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        QVariantList values = {week,
                               slot,
                               game.away,
                               game.home,
                               m_teams.value(game.home).fieldType,
                               m_teams.value(game.away).division,
                               m_teams.value(game.home).division,
                               now,
                               now};
        for (const Side side : {Away, Home}) {
            for (qint16 figure : game.sides[side].stats)
                values << figure;
            values << game.sides[side].possessionSeconds;
        }
        run(q, values);
    }

    static void run(QSqlQuery &q, const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        LeagueDatabase::exec(q, QStringLiteral("the floor's write"));
    }

    // 1 in the counter of the side's result, 0 in the other two.
    static QVariantList resultFlags(const Game &game, Side side)
    {
        const int own = game.sides[side].stats[Score];
        const int theirs = game.sides[side == Away ? Home : Away].stats[Score];
        return {int(own > theirs), int(own < theirs), int(own == theirs)};
    }

    // Season totals, splits, and the records on the game's surface and against the opponent's
    // division: the whole change of a team's row in one statement.
    static QString totalsSql(const QString &split, const QString &fieldType, const QString &division)
    {
        QStringList fields;
        for (const char *field : ownFields)
            fields << QString::fromLatin1(field);
        for (const auto &feed : opponentFields)
            fields << QString::fromLatin1(feed.first);
        fields << QStringLiteral("pointsfor") + split << QStringLiteral("pointsagainst") + split
               << results(QStringLiteral("wins"), QStringLiteral("losses"), QStringLiteral("ties"))
               << results(split + QStringLiteral("wins"), split + QStringLiteral("losses"),
                          split + QStringLiteral("ties"))
               << QStringLiteral("totalgamesplayed");
        const League::Counters s = *League::surfaceCounters(fieldType);
        const League::Counters d = *League::divisionCounters(division);
        fields << results(s.win, s.loss, s.tie) << results(d.win, d.loss, d.tie);
        // SET reads the row as it was: the games played so far are wins + losses + ties.
        return QStringLiteral("UPDATE teaminfo SET %1, top = (top * (wins + losses + ties) + ?) / "
                           "(wins + losses + ties + 1), mov = (pointsfor + ? - pointsagainst - ?) / "
                           "(wins + losses + ties + 1.0) WHERE teamname = ?")
            .arg(raised(fields));
    }

    void addTotals(const Game &game, Side side)
    {
        const QString split = side == Away ? QStringLiteral("away") : QStringLiteral("home");
        const QString fieldType = m_teams.value(game.home).fieldType;
        const QString division = m_teams.value(game.team(side == Away ? Home : Away)).division;
        QSqlQuery &q = prepared(split + fieldType + division,
                                [&] { return totalsSql(split, fieldType, division); });
        const TeamLine &own = game.sides[side];
        const TeamLine &theirs = game.sides[side == Away ? Home : Away];
        QVariantList values;
        for (qint16 figure : own.stats)
            values << figure;
        for (const auto &feed : opponentFields)
            values << theirs.stats[feed.second];
        values << own.stats[Score] << theirs.stats[Score];
        const QVariantList flags = resultFlags(game, side);
        values << flags << flags << 1 << flags << flags << own.possessionSeconds / 86400.0 << own.stats[Score]
               << theirs.stats[Score] << game.team(side);
        run(q, values);
    }

    void addSeries(const Game &game, Side side)
    {
        QSqlQuery &q = prepared(game.team(side), [&] {
            return QStringLiteral("UPDATE %1 SET Wins = Wins + ?, Losses = Losses + ?, Ties = "
                                  "Ties + ? WHERE Opponent = ?")
                .arg(LeagueDatabase::quoteIdentifier(game.team(side)));
        });
        run(q, resultFlags(game, side) << game.team(side == Away ? Home : Away));
    }

    void raiseSpread(const QString &team, const char *pair)
    {
        const QString stem = QString::fromLatin1(pair);
        QSqlQuery &q = prepared(stem, [&] {
            // The all-games counter of a cover is spelt "coverdallgames".
            const QString allGames = stem == QLatin1String("covered")
                ? QStringLiteral("coverdallgames")
                : stem + QStringLiteral("allgames");
            return QStringLiteral("UPDATE teaminfo SET %1 WHERE teamname = ?")
                .arg(raised({stem + QStringLiteral("ytd"), allGames}));
        });
        run(q, {1, 1, team});
    }

    const LeagueDatabase &m_db;
    QHash<QString, Team> m_teams;
};

double secondsOf(QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// One game each way per iteration, in turns, so that both see the same file and disk. A week's
// last game also backs the season up (timed on its own below), so those games are played untimed.
void BM_PostOneGame(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Scheduled);
    const LeagueDatabase db;
    GameCycle cycle(db);
    Floor floor(db);
    double coreSeconds = 0;
    double floorSeconds = 0;
    bool floorFirst = false;
    const auto gameNow = [&] {
        return Season1999::result(CurrentWeek, cycle.slot().away, cycle.slot().home);
    };
    for (auto _ : state) {
        while (cycle.seasonOver() || cycle.endsWeek()) {
            if (cycle.seasonOver()) {
                cycle.rewind();
                continue;
            }
            const SeasonCursor cursor{CurrentWeek, CurrentGame};
            floor.play(CurrentWeek, gameNow(), cursor);
            cycle.playNext();
        }
        const qint16 week = CurrentWeek;
        const Season1999::Result &played = gameNow();
        const SeasonCursor cursor{CurrentWeek, CurrentGame};
        QElapsedTimer timer;
        double core = 0;
        const auto playCore = [&] {
            timer.start();
            cycle.playNext();
            core = secondsOf(timer);
        };
        if (!floorFirst)
            playCore();
        timer.start();
        floor.play(week, played, cursor);
        floorSeconds += secondsOf(timer);
        if (floorFirst)
            playCore();
        coreSeconds += core;
        floorFirst = !floorFirst;
        state.SetIterationTime(core);
    }
    state.counters["floor_ms"] = benchmark::Counter(floorSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["x_floor"] = coreSeconds / floorSeconds;
}
BENCHMARK(BM_PostOneGame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The copy taken when a week ends, on the whole posted season.
void BM_WeekBackup(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Played);
    const LeagueDatabase db;
    for (auto _ : state)
        SeasonBackup::backUpWeek(db, BenchSeason::RegularWeeks);
}
BENCHMARK(BM_WeekBackup)->Unit(benchmark::kMillisecond);

void BM_ReplaySeason(benchmark::State &state)
{
    int games = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            BenchSeason season(BenchSeason::Stage::Scheduled);
            const LeagueDatabase db;
            GameCycle cycle(db);
            games = 0;
            state.ResumeTiming();
            for (; !cycle.seasonOver(); ++games)
                cycle.playNext();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["games"] = games;
}
BENCHMARK(BM_ReplaySeason)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
