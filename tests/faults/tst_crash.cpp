#include "CrashAnswers.h"
#include "support/TestSeason.h"

#include "store/KelvaroError.h"
#include "store/Schema.h"
#include "store/SeasonProgress.h"

#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

// A poster killed at random points, again and again on one season, never leaves half a game.
//
// What "a game" is here: its posting (both teams' totals and splits, the series, surface and
// division records and the scores row) is one transaction. The spread answer is a second one
// and the cursor move a file replace after it. A kill between them leaves the posted game's
// cursor in GTL.kv, a state the application recovers from: the form finds the game posted and
// asks for the answer again unless it is in, as the poster does on its next start. So after any
// kill the scores rows are the schedule's first n games in order, each team's totals are the
// sums over those rows, its spread counters hold the answers of those games (the last one's, or
// not yet), and GTL.kv names game n or game n + 1.
class tst_Crash : public QObject
{
    Q_OBJECT
private slots:
    void killedPosterLeavesAWholeSeason();
};

namespace {

constexpr int Weeks = 24;
constexpr int GamesAWeek = Schema::GamesPerWeek;
constexpr int Kills = 200;
// The poster gets through a game or two before each kill; the kill falls anywhere in them.
constexpr quint32 MaxDelayMs = 60;

struct Game
{
    int week;
    QString away;
    QString home;
};

// Every slot of every week filled, each team at most once a week; in posting order.
QVector<Game> fillSchedule(const TestSeason &season)
{
    QStringList teams;
    QSqlQuery q =
        season.db().prepare(QStringLiteral("SELECT teamname FROM teaminfo ORDER BY teamname"));
    LeagueDatabase::exec(q, QStringLiteral("reading the teams"));
    while (q.next())
        teams << q.value(0).toString();
    QVector<Game> games;
    ScopedTransaction transaction(season.db());
    for (int week = 1; week <= Weeks; ++week) {
        for (int game = 1; game <= GamesAWeek; ++game) {
            const Game g{week, teams.at((week + 2 * game) % teams.size()),
                         teams.at((week + 2 * game + 1) % teams.size())};
            season.setGame(week, game, g.away, g.home);
            games << g;
        }
    }
    transaction.commit();
    return games;
}

// The cursor naming the index-th game of the season.
SeasonCursor cursorOf(int index)
{
    return {qint16(index / GamesAWeek + 1), qint16(index % GamesAWeek + 1)};
}

// After `posted` games: the last one's cursor, or the next one's. Past the last game of the
// schedule the advance finds no next slot and writes game 1 of week 25, then of week 26.
bool isAroundTheLastGame(SeasonCursor cursor, int posted)
{
    if (cursor == cursorOf(qMax(posted - 1, 0)) || cursor == cursorOf(posted))
        return true;
    return posted == Weeks * GamesAWeek && cursor.game == 1 &&
           (cursor.week == Weeks + 1 || cursor.week == Weeks + 2);
}

struct Totals
{
    qint64 wins = 0, losses = 0, ties = 0, games = 0, pointsFor = 0, pointsAgainst = 0;
    qint64 covered = 0, notCovered = 0, pushes = 0;
};

const QStringList totalsFields = {QStringLiteral("wins"),       QStringLiteral("losses"),
                                  QStringLiteral("ties"),       QStringLiteral("totalgamesplayed"),
                                  QStringLiteral("pointsfor"),  QStringLiteral("pointsagainst"),
                                  QStringLiteral("coveredytd"), QStringLiteral("dncoverytd"),
                                  QStringLiteral("pushytd")};

QVector<qint64> figuresOf(const Totals &t)
{
    return {t.wins,          t.losses,  t.ties,       t.games, t.pointsFor,
            t.pointsAgainst, t.covered, t.notCovered, t.pushes};
}

void addAnswer(Totals &away, Totals &home, SpreadCounters::Answer answer)
{
    switch (answer) {
    case SpreadCounters::Answer::AwayCovered:
        ++away.covered;
        ++home.notCovered;
        break;
    case SpreadCounters::Answer::HomeCovered:
        ++home.covered;
        ++away.notCovered;
        break;
    case SpreadCounters::Answer::Push:
        ++away.pushes;
        ++home.pushes;
        break;
    }
}

void add(Totals &totals, qint64 own, qint64 theirs)
{
    totals.wins += own > theirs;
    totals.losses += own < theirs;
    totals.ties += own == theirs;
    ++totals.games;
    totals.pointsFor += own;
    totals.pointsAgainst += theirs;
}

// What is wrong with the season as a kill left it, or nothing; `posted` is its number of games.
QString problemWith(const TestSeason &season, const QVector<Game> &schedule, int &posted)
{
    const QString integrity = season.value(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QLatin1String("ok"))
        return integrity;

    // All but the last posted game answered, and every one answered.
    QHash<QString, Totals> lastUnanswered, expected;
    const auto addAnswerOf = [&](int index, QHash<QString, Totals> &totals) {
        const Game &game = schedule.at(index);
        const SeasonCursor cursor = cursorOf(index);
        addAnswer(totals[game.away], totals[game.home], crashAnswerFor(cursor.week, cursor.game));
    };
    QSqlQuery q = season.db().prepare(QStringLiteral(
        "SELECT Week, Teamaway, awayscore, Teamhome, homescore FROM scores ORDER BY rowid"));
    LeagueDatabase::exec(q, QStringLiteral("reading the scores"));
    for (posted = 0; q.next(); ++posted) {
        const QString away = q.value(1).toString(), home = q.value(3).toString();
        const Game &slot = schedule.at(posted);
        if (q.value(0).toInt() != slot.week || away != slot.away || home != slot.home)
            return QStringLiteral("scores row %1 is %2 at %3 in week %4")
                .arg(posted + 1)
                .arg(away, home, q.value(0).toString());
        if (posted > 0)
            addAnswerOf(posted - 1, lastUnanswered);
        add(lastUnanswered[away], q.value(2).toLongLong(), q.value(4).toLongLong());
        add(lastUnanswered[home], q.value(4).toLongLong(), q.value(2).toLongLong());
    }
    expected = lastUnanswered;
    if (posted > 0)
        addAnswerOf(posted - 1, expected);

    QSqlQuery t = season.db().prepare(QStringLiteral("SELECT teamname, %1 FROM teaminfo")
                                          .arg(totalsFields.join(QLatin1Char(','))));
    LeagueDatabase::exec(t, QStringLiteral("reading the totals"));
    QHash<QString, QVector<qint64>> stored;
    while (t.next()) {
        QVector<qint64> &figures = stored[t.value(0).toString()];
        for (int i = 0; i < totalsFields.size(); ++i)
            figures << t.value(i + 1).toLongLong();
    }
    const auto mismatch = [&](const QHash<QString, Totals> &sums) {
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
            const QVector<qint64> e = figuresOf(sums.value(it.key()));
            for (int i = 0; i < totalsFields.size(); ++i) {
                if (it.value().at(i) != e.at(i))
                    return QStringLiteral("%1 has %2 %3; the scores rows say %4")
                        .arg(it.key())
                        .arg(it.value().at(i))
                        .arg(totalsFields.at(i))
                        .arg(e.at(i));
            }
        }
        return QString();
    };
    const QString problem = mismatch(expected);
    if (!problem.isEmpty() && !mismatch(lastUnanswered).isEmpty())
        return problem;

    try {
        const SeasonCursor cursor = SeasonProgress::read(season.filePath(QStringLiteral("GTL.kv")));
        if (!isAroundTheLastGame(cursor, posted))
            return QStringLiteral("GTL.kv names week %1 game %2 after %3 games")
                .arg(cursor.week)
                .arg(cursor.game)
                .arg(posted);
    } catch (const KelvaroError &error) {
        return error.message();
    }
    return {};
}

} // namespace

void tst_Crash::killedPosterLeavesAWholeSeason()
{
    QRandomGenerator random(1998);
    int kill = 0;
    int posted = 0;
    // A season that the poster finishes between two kills is followed by a fresh one.
    for (int lap = 1; kill < Kills; ++lap) {
        TestSeason season(TestSeason::league(2023)); // 32 teams fill every slot
        const QVector<Game> schedule = fillSchedule(season);
        for (posted = 0; posted < schedule.size() && kill < Kills;) {
            QProcess poster;
            poster.setWorkingDirectory(season.path());
            poster.start(QStringLiteral(CRASH_POSTER), {});
            QVERIFY2(poster.waitForReadyRead(10000), poster.readAllStandardError().constData());
            QTest::qSleep(int(random.bounded(MaxDelayMs)));
            if (poster.state() == QProcess::Running) {
                poster.kill();
                ++kill;
            }
            QVERIFY(poster.waitForFinished(10000));
            QVERIFY2(poster.exitStatus() == QProcess::CrashExit || poster.exitCode() == 0,
                     poster.readAllStandardError().constData());
            const QString problem = problemWith(season, schedule, posted);
            QVERIFY2(
                problem.isEmpty(),
                qPrintable(QStringLiteral("lap %1, kill %2: %3").arg(lap).arg(kill).arg(problem)));
        }
        qInfo("lap %d: %d games posted", lap, int(posted));
    }
}

QTEST_GUILESS_MAIN(tst_Crash)
#include "tst_crash.moc"
