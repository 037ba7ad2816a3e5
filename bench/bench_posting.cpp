// Posting games through the core functions, and the floors they are measured against: the same
// rows read and written by bare statements prepared once, in the same order and transactions (the
// ledger rows in a table of each floor's own, since all of them post the same games; the cursor
// in the posting's), and the same unsynced write of the progress file; once through Qt's SQL
// layer and once through SQLite's own C interface. And one bare durable commit of one row on the
// same file.
#include "BenchSeason.h"
#include "BenchTiming.h"
#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "store/SeasonBackup.h"

#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/SeasonProgress.h"

#include "store/KelvaroError.h"
#include "store/Schema.h"
#include "store/WholeFile.h"

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlite3.h>

namespace {

using namespace BoxScore;
using namespace BenchTiming;

// The teaminfo fields each side's own figures feed, in Stat order; then those its opponent's feed.
const char *const ownFields[StatCount] = {"pointsfor",
                                          "firstdowns",
                                          "offrushes",
                                          "offrushingyards",
                                          "passing",
                                          "puntreturns",
                                          "puntreturnyards",
                                          "kickoffreturns",
                                          "kickoffreturnyards",
                                          "intmade",
                                          "intreturnyards",
                                          "completions",
                                          "attempts",
                                          "int",
                                          "sacked",
                                          "sacksyardslost",
                                          "punts",
                                          "fumbles",
                                          "fumbleslost",
                                          "penalties",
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

// What the posting's look-ups of the ledger read of a row.
const char *const briefColumns =
    "rowid, Week, Game, Teamaway, Teamhome, answer, awayfirstdowns IS NOT NULL, scoresonly";

// Statements through Qt's SQL layer, kept by the application's own connection.
class QtSqlStatements
{
public:
    explicit QtSqlStatements(const LeagueDatabase &db) : m_db(db) {}
    void begin()
    {
        run(QStringLiteral("BEGIN"), [] { return QStringLiteral("BEGIN"); }, {});
    }
    void commit()
    {
        run(QStringLiteral("COMMIT"), [] { return QStringLiteral("COMMIT"); }, {});
    }
    template <typename MakeSql>
    void run(const QString &key, MakeSql makeSql, const QVariantList &values)
    {
        QSqlQuery &q = m_db.cached(QStringLiteral("floor ") + key, makeSql);
        LeagueDatabase::bindAll(q, values);
        LeagueDatabase::exec(q, QStringLiteral("the floor's write"));
    }
    // Steps through every row, reading every column, as the posting reads its rows.
    template <typename MakeSql>
    void read(const QString &key, MakeSql makeSql, const QVariantList &values)
    {
        CachedStatement statement(m_db, QStringLiteral("floor ") + key, makeSql);
        QSqlQuery &q = statement.query();
        LeagueDatabase::bindAll(q, values);
        LeagueDatabase::exec(q, QStringLiteral("the floor's read"));
        const int columns = q.record().count();
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(q.value(i));
        }
    }

private:
    const LeagueDatabase &m_db;
};

// The same statements on a connection of SQLite's own to the same file, set up as the
// application sets up its connection.
class SqliteStatements
{
public:
    explicit SqliteStatements(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            fail("opening the season");
        sqlite3_busy_timeout(m_db, 5000);
        exec("PRAGMA synchronous=FULL");
    }
    ~SqliteStatements()
    {
        for (sqlite3_stmt *statement : std::as_const(m_statements))
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }
    SqliteStatements(const SqliteStatements &) = delete;
    SqliteStatements &operator=(const SqliteStatements &) = delete;

    void begin()
    {
        run(QStringLiteral("BEGIN"), [] { return QStringLiteral("BEGIN"); }, {});
    }
    void commit()
    {
        run(QStringLiteral("COMMIT"), [] { return QStringLiteral("COMMIT"); }, {});
    }
    template <typename MakeSql>
    void run(const QString &key, MakeSql makeSql, const QVariantList &values)
    {
        bind(statement(key, makeSql), values);
        if (sqlite3_step(m_current) != SQLITE_DONE)
            fail("a write");
        sqlite3_reset(m_current);
    }
    template <typename MakeSql>
    void read(const QString &key, MakeSql makeSql, const QVariantList &values)
    {
        bind(statement(key, makeSql), values);
        int step;
        while ((step = sqlite3_step(m_current)) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(m_current); ++i) {
                if (sqlite3_column_type(m_current, i) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(m_current, i));
                else
                    benchmark::DoNotOptimize(sqlite3_column_int64(m_current, i));
            }
        }
        if (step != SQLITE_DONE)
            fail("a read");
        sqlite3_reset(m_current);
    }

private:
    template <typename MakeSql> sqlite3_stmt *statement(const QString &key, MakeSql makeSql)
    {
        sqlite3_stmt *&statement = m_statements[key];
        if (!statement) {
            const QByteArray sql = makeSql().toUtf8();
            if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()),
                                   SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
                fail("preparing a statement");
        }
        m_current = statement;
        return statement;
    }
    void bind(sqlite3_stmt *statement, const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values.at(i);
            if (v.typeId() == QMetaType::QString) {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()),
                                  SQLITE_TRANSIENT);
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(statement, i + 1, v.toDouble());
            } else {
                sqlite3_bind_int64(statement, i + 1, v.toLongLong());
            }
        }
    }
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }
    [[noreturn]] void fail(const char *what) const
    {
        throw KelvaroError(
            QStringLiteral("The SQLite floor failed at %1: %2")
                .arg(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_statements;
    sqlite3_stmt *m_current = nullptr;
};

template <typename Statements> class Floor
{
public:
    // `ledger` is the floor's own table for the ledger rows.
    template <typename... Args>
    explicit Floor(const QString &ledger, const LeagueDatabase &db, Args &&...args)
        : m_statements(args...), m_progressFile(SeasonProgress::pathIn(db.folder())),
          m_ledger(ledger)
    {
        QSqlQuery q =
            db.prepare(QStringLiteral("SELECT teamname, division, fieldtype FROM teaminfo"));
        LeagueDatabase::exec(q, QStringLiteral("reading the teams"));
        while (q.next())
            m_teams.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
        db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 AS SELECT * FROM boxscores WHERE 0")
                   .arg(m_ledger));
        db.run(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1_slot ON %1 (Week, Game)")
                   .arg(m_ledger));
        db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS floor_progress (Id INTEGER PRIMARY KEY "
                              "CHECK (Id = 1), Week INTEGER NOT NULL, Game INTEGER NOT NULL)"));
    }

    // One row in one durable commit: what a sync costs on this disk.
    void commitOneRow()
    {
        m_statements.begin();
        m_statements.run(
            QStringLiteral("bare"),
            [] { return QStringLiteral("INSERT OR REPLACE INTO floor_progress VALUES (1, ?, ?)"); },
            {1, 1});
        m_statements.commit();
    }

    // As the cycle starts the season over: the ledger rows out.
    void rewind()
    {
        m_statements.begin();
        m_statements.run(QStringLiteral("rewind"),
                         [&] { return QStringLiteral("DELETE FROM %1").arg(m_ledger); }, {});
        m_statements.commit();
    }

    // The posting's statements in its order: its reads too, the advance's (the week's schedule
    // row, whether the next game is posted), the clash with the week's posted games, both teams'
    // rows in one statement, the game's line, its bets; then the answer's look-up of the game.
    void play(qint16 week, const Season1999::Result &played, SeasonCursor next)
    {
        const Game &game = played.game;
        m_statements.read(
            QStringLiteral("schedule"),
            [] { return QStringLiteral("SELECT * FROM Schedule ORDER BY rowid LIMIT 1 OFFSET ?"); },
            {week - 1});
        findPosted(week, next.game, game);
        m_statements.begin();
        m_statements.read(
            QStringLiteral("clash"),
            [&] {
                return QStringLiteral("SELECT %1 FROM %2 WHERE Week = ? AND (Game = ? OR Teamaway "
                                      "IN (?, ?) OR Teamhome IN (?, ?)) ORDER BY rowid")
                    .arg(QString::fromLatin1(briefColumns), m_ledger);
            },
            {week, next.game, game.away, game.home, game.away, game.home});
        m_statements.read(QStringLiteral("teams"),
                          [] {
                              const QString one = QStringLiteral(
                                  "SELECT rowid, wins, losses, ties, top, pointsfor, "
                                  "pointsagainst, division, fieldtype, boxscoregames FROM "
                                  "teaminfo WHERE teamname = ? ORDER BY rowid LIMIT 1");
                              return QStringLiteral("SELECT 0, * FROM (%1) UNION ALL SELECT 1, * "
                                                    "FROM (%1)")
                                  .arg(one);
                          },
                          {game.away, game.home});
        m_statements.read(QStringLiteral("line"),
                          [] {
                              return QStringLiteral("SELECT neutral, surface FROM lines WHERE "
                                                    "week = ? AND away = ? AND home = ?");
                          },
                          {week, game.away, game.home});
        for (Side side : {Away, Home})
            addTotals(game, side);
        for (Side side : {Away, Home})
            addSeries(game, side);
        m_statements.read(QStringLiteral("bets"),
                          [] {
                              return QStringLiteral(
                                  "SELECT id, week, away, home, market, side, number, price, "
                                  "stake, book, placed, note, result, net FROM bets WHERE week = ? "
                                  "AND away = ? AND home = ?");
                          },
                          {week, game.away, game.home});
        m_statements.run(QStringLiteral("scores"),
                         [] {
                             return QStringLiteral(
                                 "INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, "
                                 "homescore) VALUES (?, ?, ?, ?, ?)");
                         },
                         {week, game.away, game.sides[Away].stats[Score], game.home,
                          game.sides[Home].stats[Score]});
        keepBox(week, next.game, game);
        m_statements.run(
            QStringLiteral("cursor"),
            [] {
                return QStringLiteral(
                    "INSERT OR REPLACE INTO floor_progress (Id, Week, Game) VALUES (1, ?, ?)");
            },
            {next.week, next.game});
        m_statements.commit();

        m_statements.begin();
        findPosted(week, next.game, game);
        const bool push = played.answer == SpreadCounters::Answer::Push;
        const bool awayCovered = played.answer == SpreadCounters::Answer::AwayCovered;
        raiseSpread(game.away, push ? "push" : awayCovered ? "covered" : "dncover");
        raiseSpread(game.home, push ? "push" : awayCovered ? "dncover" : "covered");
        m_statements.run(
            QStringLiteral("answer"),
            [&] {
                return QStringLiteral("UPDATE %1 SET answer = ?, changed = ? WHERE rowid = (SELECT "
                                      "rowid FROM %1 WHERE Week = ? AND Game = ?)")
                    .arg(m_ledger);
            },
            {QStringLiteral("push"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate), week,
             next.game});
        m_statements.commit();

        WholeFile::overwriteUnsynced(m_progressFile, SeasonProgress::format(next),
                                     QStringLiteral("The floor's progress file"));
    }

private:
    struct Team
    {
        QString division;
        QString fieldType;
    };

    // The ledger's look-up of a game posted in a slot.
    void findPosted(qint16 week, qint16 slot, const Game &game)
    {
        m_statements.read(
            QStringLiteral("find"),
            [&] {
                return QStringLiteral("SELECT %1 FROM %2 WHERE Week = ? AND (Game = ? OR (Game IS "
                                      "NULL AND Teamaway = ? AND Teamhome = ?)) ORDER BY rowid")
                    .arg(QString::fromLatin1(briefColumns), m_ledger);
            },
            {week, slot, game.away, game.home});
    }

    void keepBox(qint16 week, qint16 slot, const Game &game)
    {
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
        m_statements.run(
            QStringLiteral("ledger"),
            [&] {
                QStringList columns, placeholders;
                for (const QString &side : {QStringLiteral("away"), QStringLiteral("home")}) {
                    for (const QString &figure : Schema::boxFigures())
                        columns << side + figure;
                }
                for (int i = 0; i < columns.size() + 9; ++i)
                    placeholders << QStringLiteral("?");
                return QStringLiteral("INSERT INTO %3 (Week, Game, Teamaway, Teamhome, "
                                      "surface, awaydivision, homedivision, posted, changed, %1) "
                                      "VALUES (%2)")
                    .arg(columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')),
                         m_ledger);
            },
            values);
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
    static QString totalsSql(const QString &split, const QString &fieldType,
                             const QString &division)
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
        return QStringLiteral(
                   "UPDATE teaminfo SET %1, top = (top * (wins + losses + ties) + ?) / "
                   "(wins + losses + ties + 1), mov = (pointsfor + ? - pointsagainst - ?) / "
                   "(wins + losses + ties + 1.0) WHERE teamname = ?")
            .arg(raised(fields));
    }

    void addTotals(const Game &game, Side side)
    {
        const QString split = side == Away ? QStringLiteral("away") : QStringLiteral("home");
        const QString fieldType = m_teams.value(game.home).fieldType;
        const QString division = m_teams.value(game.team(side == Away ? Home : Away)).division;
        const auto sql = [&] { return totalsSql(split, fieldType, division); };
        const TeamLine &own = game.sides[side];
        const TeamLine &theirs = game.sides[side == Away ? Home : Away];
        QVariantList values;
        for (qint16 figure : own.stats)
            values << figure;
        for (const auto &feed : opponentFields)
            values << theirs.stats[feed.second];
        values << own.stats[Score] << theirs.stats[Score];
        const QVariantList flags = resultFlags(game, side);
        values << flags << flags << 1 << flags << flags << own.possessionSeconds / 86400.0
               << own.stats[Score] << theirs.stats[Score] << game.team(side);
        m_statements.run(split + fieldType + division, sql, values);
    }

    void addSeries(const Game &game, Side side)
    {
        m_statements.run(
            game.team(side),
            [&] {
                return QStringLiteral("UPDATE %1 SET Wins = Wins + ?, Losses = Losses + ?, Ties = "
                                      "Ties + ? WHERE Opponent = ?")
                    .arg(LeagueDatabase::quoteIdentifier(game.team(side)));
            },
            resultFlags(game, side) << game.team(side == Away ? Home : Away));
    }

    void raiseSpread(const QString &team, const char *pair)
    {
        const QString stem = QString::fromLatin1(pair);
        m_statements.run(stem,
                         [&] {
                             // The all-games counter of a cover is spelt "coverdallgames".
                             const QString allGames = stem == QLatin1String("covered")
                                                          ? QStringLiteral("coverdallgames")
                                                          : stem + QStringLiteral("allgames");
                             return QStringLiteral("UPDATE teaminfo SET %1 WHERE teamname = ?")
                                 .arg(raised({stem + QStringLiteral("ytd"), allGames}));
                         },
                         {1, 1, team});
    }

    Statements m_statements;
    QString m_progressFile;
    QString m_ledger;
    QHash<QString, Team> m_teams;
};

// One game each way per iteration, in turns that rotate, so that all three see the same file and
// disk. A week's last game also backs the season up (timed on its own below), so those games are
// played untimed.
void BM_PostOneGame(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Scheduled);
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, season.databasePath());
    GameCycle cycle(db);
    Floor<QtSqlStatements> qtFloor(QStringLiteral("floor_qtsql"), db, db);
    Floor<SqliteStatements> sqliteFloor(QStringLiteral("floor_sqlite"), db, season.databasePath());
    // The posting, the Qt SQL floor, the SQLite floor, one bare durable commit.
    double seconds[4] = {0, 0, 0, 0};
    int turn = 0;
    const auto gameNow = [&] {
        return Season1999::result(cycle.place().week, cycle.slot().away, cycle.slot().home);
    };
    for (auto _ : state) {
        while (cycle.seasonOver() || cycle.endsWeek()) {
            if (cycle.seasonOver()) {
                cycle.rewind();
                qtFloor.rewind();
                sqliteFloor.rewind();
                continue;
            }
            const SeasonCursor cursor = cycle.place();
            qtFloor.play(cursor.week, gameNow(), cursor);
            sqliteFloor.play(cursor.week, gameNow(), cursor);
            cycle.playNext();
        }
        const SeasonCursor cursor = cycle.place();
        const qint16 week = cursor.week;
        const Season1999::Result &played = gameNow();
        const std::function<void()> runs[4] = {
            [&] { cycle.playNext(); }, [&] { qtFloor.play(week, played, cursor); },
            [&] { sqliteFloor.play(week, played, cursor); }, [&] { sqliteFloor.commitOneRow(); }};
        double core = 0;
        for (int i = 0; i < 4; ++i) {
            const int which = (turn + i) % 4;
            const double taken = secondsOf(runs[which]);
            seconds[which] += taken;
            if (which == 0)
                core = taken;
        }
        turn = (turn + 1) % 4;
        state.SetIterationTime(core);
    }
    state.counters["qtsql_floor_ms"] = msPerIteration(seconds[1]);
    state.counters["sqlite_floor_ms"] = msPerIteration(seconds[2]);
    state.counters["x_qtsql_floor"] = seconds[0] / seconds[1];
    state.counters["x_sqlite_floor"] = seconds[0] / seconds[2];
    state.counters["commit_ms"] = msPerIteration(seconds[3]);
    state.counters["x_commit"] = seconds[0] / seconds[3];
}
BENCHMARK(BM_PostOneGame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The next game of `week` to time: a week's last game also backs the season up, so it is played
// untimed, and the week starts over after it.
void nextInWeek(GameCycle &cycle, qint16 week)
{
    while (cycle.place().week != week || cycle.endsWeek()) {
        if (cycle.place().week != week)
            cycle.rewind(week);
        else
            cycle.playNext();
    }
}

// Posting stays incremental: a game of week 17, with the sixteen weeks before it posted, against
// a game of week 1 in a season with nothing posted, in turns. The time is week 17's.
void BM_PostLateInSeason(benchmark::State &state)
{
    BenchSeason early(BenchSeason::Stage::Scheduled);
    const LeagueDatabase earlyDb({}, LeagueDatabase::Mode::ReadWrite,
                                 LeagueDatabase::pathIn(early.path()));
    BenchSeason late(BenchSeason::Stage::Played);
    const LeagueDatabase lateDb({}, LeagueDatabase::Mode::ReadWrite,
                                LeagueDatabase::pathIn(late.path()));
    GameCycle week1(earlyDb);
    GameCycle week17(lateDb);
    GameCycle *const cycles[2] = {&week1, &week17};
    const qint16 weeks[2] = {1, BenchSeason::RegularWeeks};
    double seconds[2] = {0, 0};
    int turn = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i)
            nextInWeek(*cycles[i], weeks[i]);
        double lateGame = 0;
        for (int i = 0; i < 2; ++i) {
            const int which = (turn + i) % 2;
            const double taken = secondsOf([&] { cycles[which]->playNext(); });
            seconds[which] += taken;
            if (which == 1)
                lateGame = taken;
        }
        turn ^= 1;
        state.SetIterationTime(lateGame);
    }
    state.counters["week1_ms"] = msPerIteration(seconds[0]);
    state.counters["x_week1"] = seconds[1] / seconds[0];
}
BENCHMARK(BM_PostLateInSeason)->UseManualTime()->Unit(benchmark::kMillisecond);

// Correcting and then removing a posted game of week 17 stays flat as the score log grows: the
// posted season as it is, against the same season whose score log holds ten times the rows (the
// extra rows in weeks no game is posted in), in turns. The game is posted again untimed after each
// removal. The time is the larger log's.
void BM_CorrectAndRemove(benchmark::State &state)
{
    BenchSeason small(BenchSeason::Stage::Played);
    BenchSeason large(BenchSeason::Stage::Played);
    const LeagueDatabase smallDb({}, LeagueDatabase::Mode::ReadWrite, small.databasePath());
    const LeagueDatabase largeDb({}, LeagueDatabase::Mode::ReadWrite, large.databasePath());
    for (int copy = 1; copy < 10; ++copy)
        largeDb.run(QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, "
                                   "homescore) SELECT Week + %1, Teamaway, awayscore, Teamhome, "
                                   "homescore FROM scores WHERE Week <= %2")
                        .arg(100 * copy)
                        .arg(BenchSeason::RegularWeeks));
    const LeagueDatabase *const seasons[2] = {&smallDb, &largeDb};
    const QVector<SeasonLedger::PostedGame> games =
        SeasonLedger::inWeek(smallDb, BenchSeason::RegularWeeks);
    double seconds[2] = {0, 0};
    int turn = 0;
    int next = 0;
    for (auto _ : state) {
        const SeasonLedger::PostedGame &game = games.at(next);
        next = (next + 1) % int(games.size());
        Game corrected = Season1999::result(game.week, game.game.away, game.game.home).game;
        ++corrected.sides[Away].stats[FirstDowns];
        double largeTime = 0;
        for (int i = 0; i < 2; ++i) {
            const int which = (turn + i) % 2;
            const LeagueDatabase &db = *seasons[which];
            const auto find = [&] {
                return *SeasonLedger::find(db, game.week, game.slot, game.game.away,
                                           game.game.home);
            };
            const double taken = secondsOf([&] {
                GamePosting::correct(db, find(), corrected);
                GamePosting::remove(db, find());
            });
            seconds[which] += taken;
            if (which == 1)
                largeTime = taken;
            GamePosting::post(db, game.week, game.slot,
                              Season1999::result(game.week, game.game.away, game.game.home).game);
        }
        turn ^= 1;
        state.SetIterationTime(largeTime);
    }
    state.counters["small_ms"] = msPerIteration(seconds[0]);
    state.counters["x_small"] = seconds[1] / seconds[0];
}
BENCHMARK(BM_CorrectAndRemove)->UseManualTime()->Unit(benchmark::kMillisecond);

// The copy taken when a week ends, on the whole posted season.
void BM_WeekBackup(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Played);
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, season.databasePath());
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
            const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, season.databasePath());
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
