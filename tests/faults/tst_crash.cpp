#include "CrashAnswers.h"
#include "support/TestSeason.h"

#include "bets/BetBook.h"
#include "entry/SeasonLedger.h"
#include "entry/SeasonVerification.h"
#include "store/KelvaroError.h"
#include "store/Schema.h"
#include "store/SeasonProgress.h"

#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

// A poster killed at random points, again and again on one season, never leaves half a game.
//
// What "a game" is here: its posting (both teams' totals and splits, the series, surface and
// division records, the scores row and the ledger row) is one transaction, and so is each
// correction and removal. The spread answer is another and the cursor move a file replace after
// it. The poster also corrects and removes games it posted before (see crash_poster.cpp), so
// after any kill the ledger holds the schedule's games up to the cursor, one of them possibly
// taken out and not yet keyed in again, each as typed or as corrected; and the totals, the
// series and the score log are exactly what those ledger rows and their answers give. Every game
// has a bet on it, placed before the poster starts: each is settled by its game's score in the
// log, or open while the game is not posted.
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
constexpr quint32 MaxDelayMs = 12;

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

// One bet on each game, the markets in turn: the home side getting half a point, the over at
// 40.5, the away side's moneyline at +120.
void placeBets(const TestSeason &season, const QVector<Game> &schedule)
{
    QVector<Bet::Wager> wagers;
    for (const Game &game : schedule) {
        Bet::Wager w;
        w.week = game.week;
        w.away = game.away;
        w.home = game.home;
        w.stake = 100;
        switch (wagers.size() % 3) {
        case 0:
            w.number = 0.5;
            break;
        case 1:
            w.market = Bet::Market::Total;
            w.side = Bet::Side::Over;
            w.number = 40.5;
            break;
        default:
            w.market = Bet::Market::Moneyline;
            w.side = Bet::Side::Away;
            w.price = 120;
        }
        wagers << w;
    }
    BetBook::addAll(season.db(), wagers, {});
}

// What is wrong with the bets against the score log: a bet missing, one settled otherwise than
// its game's posted score gives, or one settled on a game that is not posted.
QString betProblem(const TestSeason &season, int betsPlaced)
{
    QHash<QString, std::pair<int, int>> scores;
    QSqlQuery s = season.db().prepare(
        QStringLiteral("SELECT Week, Teamaway, Teamhome, awayscore, homescore FROM scores"));
    LeagueDatabase::exec(s, QStringLiteral("reading the scores"));
    while (s.next())
        scores.insert(
            QStringList{s.value(0).toString(), s.value(1).toString(), s.value(2).toString()}.join(
                QLatin1Char('|')),
            {s.value(3).toInt(), s.value(4).toInt()});
    const QVector<Bet::Wager> bets = BetBook::read(season.db());
    if (bets.size() != betsPlaced)
        return QStringLiteral("%1 bets of %2 are left").arg(bets.size()).arg(betsPlaced);
    for (const Bet::Wager &w : bets) {
        const auto score = scores.constFind(
            QStringList{QString::number(w.week), w.away, w.home}.join(QLatin1Char('|')));
        const Bet::Result expected = score == scores.cend()
                                         ? Bet::Result::Open
                                         : Bet::settle(w, score->first, score->second);
        if (w.result != expected || w.net != Bet::netOf(w, expected))
            return QStringLiteral("the bet on %1 is %2 with a net of %3; its game makes it %4")
                .arg(BetBook::describe(w), Bet::toText(w.result))
                .arg(w.net)
                .arg(Bet::toText(expected));
    }
    return {};
}

struct Totals
{
    qint64 wins = 0, losses = 0, ties = 0, games = 0, pointsFor = 0, pointsAgainst = 0;
    qint64 firstDowns = 0, covered = 0, notCovered = 0, pushes = 0;
};

const QStringList totalsFields = {QStringLiteral("wins"),       QStringLiteral("losses"),
                                  QStringLiteral("ties"),       QStringLiteral("totalgamesplayed"),
                                  QStringLiteral("pointsfor"),  QStringLiteral("pointsagainst"),
                                  QStringLiteral("firstdowns"), QStringLiteral("coveredytd"),
                                  QStringLiteral("dncoverytd"), QStringLiteral("pushytd")};

QVector<qint64> figuresOf(const Totals &t)
{
    return {t.wins,          t.losses,     t.ties,    t.games,      t.pointsFor,
            t.pointsAgainst, t.firstDowns, t.covered, t.notCovered, t.pushes};
}

void addAnswer(Totals &away, Totals &home, const QString &answer)
{
    if (answer == QLatin1String("away")) {
        ++away.covered;
        ++home.notCovered;
    } else if (answer == QLatin1String("home")) {
        ++home.covered;
        ++away.notCovered;
    } else if (answer == QLatin1String("push")) {
        ++away.pushes;
        ++home.pushes;
    }
}

void add(Totals &totals, qint64 own, qint64 theirs, qint64 firstDowns)
{
    totals.wins += own > theirs;
    totals.losses += own < theirs;
    totals.ties += own == theirs;
    ++totals.games;
    totals.pointsFor += own;
    totals.pointsAgainst += theirs;
    totals.firstDowns += firstDowns;
}

// Whether `row` (Week, Game, Teamaway, Teamhome, awayscore, homescore, awayfirstdowns) holds the
// slot's box score as the poster typed it or corrected it.
bool isKeyedBox(const QSqlQuery &row, const Game &slot, bool mayBeCorrected)
{
    const qint16 week = qint16(row.value(0).toInt()), game = qint16(row.value(1).toInt());
    for (const CrashBox which : {CrashBox::AsTyped, CrashBox::Corrected}) {
        if (which == CrashBox::Corrected && !mayBeCorrected)
            continue;
        const BoxScore::Game box = crashBoxScore(week, game, slot.away, slot.home, which);
        if (row.value(4).toInt() == box.sides[0].stats[BoxScore::Score] &&
            row.value(5).toInt() == box.sides[1].stats[BoxScore::Score] &&
            row.value(6).toInt() == box.sides[0].stats[BoxScore::FirstDowns])
            return true;
    }
    return false;
}

// What is wrong with the season as a kill left it, or nothing; `cursorIndex` is where the
// database's cursor stands, as an index into the season's games.
QString problemWith(const TestSeason &season, const QVector<Game> &schedule, int &cursorIndex)
{
    const QString integrity = season.value(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QLatin1String("ok"))
        return integrity;
    try {
        cursorIndex = crashIndexOf(SeasonProgress::read(season.db()));
    } catch (const KelvaroError &error) {
        return error.message();
    }

    QHash<QString, Totals> expected;
    QHash<QString, int> scoreLog;
    QSet<int> posted;
    QSqlQuery q = season.db().prepare(QStringLiteral(
        "SELECT Week, Game, Teamaway, Teamhome, awayscore, homescore, awayfirstdowns, "
        "homefirstdowns, answer FROM boxscores"));
    LeagueDatabase::exec(q, QStringLiteral("reading the ledger"));
    while (q.next()) {
        const int index = crashIndexOf({qint16(q.value(0).toInt()), qint16(q.value(1).toInt())});
        const QString away = q.value(2).toString(), home = q.value(3).toString();
        if (index < 0 || index >= schedule.size() || index > cursorIndex ||
            schedule.at(index).away != away || schedule.at(index).home != home)
            return QStringLiteral("the ledger holds %1 at %2 in week %3 game %4 with the cursor "
                                  "at game %5 of the season")
                .arg(away, home, q.value(0).toString(), q.value(1).toString())
                .arg(cursorIndex + 1);
        posted.insert(index);
        // The game before one of index 3k + 1 is corrected once the poster is past that one.
        const bool corrected = (index + 1) % 3 == 1;
        if (!isKeyedBox(q, schedule.at(index), corrected))
            return QStringLiteral("week %1 game %2 holds a box score the poster never typed")
                .arg(q.value(0).toString(), q.value(1).toString());
        const QString answer = q.value(8).toString();
        if (!answer.isEmpty() && index < cursorIndex - 1 &&
            answer !=
                SeasonLedger::answerText(crashAnswerFor(q.value(0).toInt(), q.value(1).toInt())))
            return QStringLiteral("week %1 game %2 has the answer \"%3\"")
                .arg(q.value(0).toString(), q.value(1).toString(), answer);
        if (answer.isEmpty() && index < cursorIndex - 1)
            return QStringLiteral("week %1 game %2 was left unanswered")
                .arg(q.value(0).toString(), q.value(1).toString());
        add(expected[away], q.value(4).toLongLong(), q.value(5).toLongLong(),
            q.value(6).toLongLong());
        add(expected[home], q.value(5).toLongLong(), q.value(4).toLongLong(),
            q.value(7).toLongLong());
        addAnswer(expected[away], expected[home], answer);
        ++scoreLog[QStringList{q.value(0).toString(), away, q.value(4).toString(), home,
                               q.value(5).toString()}
                       .join(QLatin1Char('|'))];
    }
    for (int index = 0; index < qMin(cursorIndex, int(schedule.size())); ++index) {
        // Only the game before the cursor's may wait to be keyed in again after a removal.
        if (!posted.contains(index) && index != cursorIndex - 1)
            return QStringLiteral("game %1 of the season is missing from the ledger")
                .arg(index + 1);
    }

    QSqlQuery s = season.db().prepare(QStringLiteral(
        "SELECT Week || '|' || Teamaway || '|' || awayscore || '|' || Teamhome || '|' || homescore "
        "FROM scores"));
    LeagueDatabase::exec(s, QStringLiteral("reading the scores"));
    while (s.next())
        --scoreLog[s.value(0).toString()];
    for (auto it = scoreLog.cbegin(); it != scoreLog.cend(); ++it) {
        if (it.value() != 0)
            return QStringLiteral("the score log and the ledger differ on %1").arg(it.key());
    }

    QSqlQuery t = season.db().prepare(QStringLiteral("SELECT teamname, %1 FROM teaminfo")
                                          .arg(totalsFields.join(QLatin1Char(','))));
    LeagueDatabase::exec(t, QStringLiteral("reading the totals"));
    while (t.next()) {
        const QVector<qint64> e = figuresOf(expected.value(t.value(0).toString()));
        for (int i = 0; i < totalsFields.size(); ++i) {
            if (t.value(i + 1).toLongLong() != e.at(i))
                return QStringLiteral("%1 has %2 %3; the ledger says %4")
                    .arg(t.value(0).toString())
                    .arg(t.value(i + 1).toLongLong())
                    .arg(totalsFields.at(i))
                    .arg(e.at(i));
        }
    }
    const SeasonVerification::Findings findings = SeasonVerification::verify(season.db());
    if (!findings.differences.isEmpty())
        return QStringLiteral("verification finds %1 differences, the first %2")
            .arg(findings.differences.size())
            .arg(SeasonVerification::describe(findings.differences.first()).join(QLatin1Char(' ')));
    return betProblem(season, int(schedule.size()));
}

} // namespace

void tst_Crash::killedPosterLeavesAWholeSeason()
{
    QRandomGenerator random(1998);
    int kill = 0;
    int cursor = 0;
    // A season that the poster finishes between two kills is followed by a fresh one.
    for (int lap = 1; kill < Kills; ++lap) {
        TestSeason season(TestSeason::league(2023)); // 32 teams fill every slot
        const QVector<Game> schedule = fillSchedule(season);
        placeBets(season, schedule);
        for (cursor = 0; cursor < schedule.size() && kill < Kills;) {
            QProcess poster;
            poster.start(QStringLiteral(CRASH_POSTER), {season.path()});
            QVERIFY2(poster.waitForReadyRead(10000), poster.readAllStandardError().constData());
            QTest::qSleep(int(random.bounded(MaxDelayMs)));
            if (poster.state() == QProcess::Running) {
                poster.kill();
                ++kill;
            }
            QVERIFY(poster.waitForFinished(10000));
            QVERIFY2(poster.exitStatus() == QProcess::CrashExit || poster.exitCode() == 0,
                     poster.readAllStandardError().constData());
            const QString problem = problemWith(season, schedule, cursor);
            QVERIFY2(
                problem.isEmpty(),
                qPrintable(QStringLiteral("lap %1, kill %2: %3").arg(lap).arg(kill).arg(problem)));
        }
        qInfo("lap %d: cursor on game %d of the season", lap, cursor + 1);
    }
}

QTEST_GUILESS_MAIN(tst_Crash)
#include "tst_crash.moc"
