#include "support/TestSeason.h"

#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/SeasonVerification.h"
#include "schedule/ScheduleImport.h"
#include "store/KelvaroError.h"
#include "store/Schema.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

using Answer = SpreadCounters::Answer;

// The ledger of posted games: a correction, a removal or a new spread answer leaves the season
// as if the game had been posted right in the first place, and verification finds what differs.
class tst_Ledger : public QObject
{
    Q_OBJECT
private slots:
    void changeEqualsPostingItRight_data();
    void changeEqualsPostingItRight();
    void gameWithoutBoxScoreStaysAsItIs();
    void scoresOnlyGameChangesAsPostedRight_data();
    void scoresOnlyGameChangesAsPostedRight();
    void wholeSeasonVerifiesAndRepairs();
    void figureBeyondTheLedgerIsRefused_data();
    void figureBeyondTheLedgerIsRefused();
    void scoreLogReadAsStored();
    void verifyTool();
};

namespace {

struct Played
{
    qint16 week;
    qint16 slot;
    QString away;
    QString home;
    int awayScore;
    int homeScore;
    Answer answer;
};

// Figures of the test's own making; only the scores and times come from `played`.
BoxScore::Game boxOf(const Played &played, int seed = 0)
{
    BoxScore::Game game;
    game.away = played.away;
    game.home = played.home;
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t stat = 1; stat < BoxScore::StatCount; ++stat)
            game.sides[side].stats[stat] =
                qint16((played.week * 5 + int(stat * (side + 3)) + seed) % 40);
        game.sides[side].possessionSeconds = 1800 + (side ? -1 : 1) * (played.week * 60 + seed);
    }
    game.sides[BoxScore::Away].stats[BoxScore::Score] = qint16(played.awayScore);
    game.sides[BoxScore::Home].stats[BoxScore::Score] = qint16(played.homeScore);
    return game;
}

SeasonLedger::PostedGame postedAt(const TestSeason &season, const Played &played)
{
    const auto posted =
        SeasonLedger::find(season.db(), played.week, played.slot, played.away, played.home);
    if (!posted)
        qFatal("week %d game %d is not posted", played.week, played.slot);
    return *posted;
}

void postAll(const TestSeason &season, const QVector<Played> &games)
{
    for (const Played &played : games) {
        GamePosting::post(season.db(), played.week, played.slot, boxOf(played));
        SpreadCounters::record(season.db(), postedAt(season, played), played.answer);
    }
}

// Every stored figure of the season apart from when the games were posted, times of possession
// and margins rounded to what a user can tell apart.
QStringList figures(const TestSeason &season)
{
    QStringList tables = {QStringLiteral("teaminfo"), QStringLiteral("scores"),
                          QStringLiteral("boxscores")};
    for (const League::Team &team : TestSeason::smallLeague())
        tables << team.name;
    QStringList out;
    for (const QString &table : tables) {
        QSqlQuery q = season.db().prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                              .arg(LeagueDatabase::quoteIdentifier(table)));
        LeagueDatabase::exec(q, table);
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < q.record().count(); ++c) {
                const QString field = q.record().fieldName(c);
                if (field == QLatin1String("posted") || field == QLatin1String("changed"))
                    continue;
                const QVariant value = q.value(c);
                row << field + QLatin1Char('=') +
                           (field == QLatin1String("top")
                                ? QString::number(qRound(value.toDouble() * 86400))
                            : field == QLatin1String("mov")
                                ? QString::number(value.toDouble(), 'f', 6)
                                : value.toString());
            }
            out << table + QLatin1Char(':') + row.join(QLatin1Char(' '));
        }
    }
    return out;
}

const Played week1Game1 = {1,  1,  QStringLiteral("Buffalo"), QStringLiteral("Miami"),
                           32, 20, Answer::AwayCovered};
const QVector<Played> otherGames = {
    {1, 2, QStringLiteral("Green Bay"), QStringLiteral("St. Louis"), 17, 17, Answer::Push},
    {2, 1, QStringLiteral("Miami"), QStringLiteral("Buffalo"), 10, 13, Answer::HomeCovered},
    {3, 1, QStringLiteral("Buffalo"), QStringLiteral("Green Bay"), 7, 24, Answer::HomeCovered},
};

} // namespace

Q_DECLARE_METATYPE(Played)

void tst_Ledger::changeEqualsPostingItRight_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QVector<Played>>("right"); // the games a season without the mistake has
    Played corrected = week1Game1;
    corrected.awayScore = 23; // typed as 32: a loss becomes a win for Miami... and back
    corrected.homeScore = 27;
    Played reanswered = week1Game1;
    reanswered.answer = Answer::Push;
    QTest::newRow("correct") << "correct" << (QVector<Played>{corrected} + otherGames);
    QTest::newRow("remove") << "remove" << otherGames;
    QTest::newRow("re-answer") << "re-answer" << (QVector<Played>{reanswered} + otherGames);
}

void tst_Ledger::changeEqualsPostingItRight()
{
    QFETCH(QString, change);
    QFETCH(QVector<Played>, right);
    TestSeason rightSeason;
    postAll(rightSeason, right);
    const QStringList expected = figures(rightSeason);

    TestSeason season;
    postAll(season, QVector<Played>{week1Game1} + otherGames);
    const SeasonLedger::PostedGame mistake = postedAt(season, week1Game1);
    if (change == QLatin1String("correct")) {
        GamePosting::correct(season.db(), mistake, boxOf(right.first()));
    } else if (change == QLatin1String("remove")) {
        GamePosting::remove(season.db(), mistake);
        QCOMPARE(GamePosting::progress(season.db(), 1, 1, week1Game1.away, week1Game1.home),
                 GamePosting::Progress::NotPosted);
    } else {
        SpreadCounters::record(season.db(), mistake, right.first().answer);
    }
    QStringList actual = figures(season);
    if (change == QLatin1String("remove")) // the slot is open; the rest keeps its order
        QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual, expected);

    // Sums the test makes itself, over the games the season should hold.
    qint64 buffaloPoints = 0, buffaloWins = 0, miamiCovered = 0;
    for (const Played &p : right) {
        if (p.away == QLatin1String("Buffalo") || p.home == QLatin1String("Buffalo")) {
            const bool away = p.away == QLatin1String("Buffalo");
            buffaloPoints += away ? p.awayScore : p.homeScore;
            buffaloWins += away ? p.awayScore > p.homeScore : p.homeScore > p.awayScore;
        }
        miamiCovered += (p.away == QLatin1String("Miami") && p.answer == Answer::AwayCovered) ||
                        (p.home == QLatin1String("Miami") && p.answer == Answer::HomeCovered);
    }
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("pointsfor")), buffaloPoints);
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("wins")), buffaloWins);
    QCOMPARE(season.team(QStringLiteral("Miami"), QStringLiteral("coveredytd")), miamiCovered);
    QVERIFY(SeasonVerification::verify(season.db()).differences.isEmpty());
}

// A game posted before box scores were kept can neither be corrected nor removed; verification
// counts it and still checks its scores against the records.
void tst_Ledger::gameWithoutBoxScoreStaysAsItIs()
{
    TestSeason season;
    postAll(season, otherGames);
    season.exec(QStringLiteral("INSERT INTO boxscores (Week, Game, Teamaway, Teamhome, awayscore, "
                               "homescore) VALUES (4, 1, 'Miami', 'St. Louis', 3, 0)"));
    season.exec(QStringLiteral("INSERT INTO scores VALUES (4, 'Miami', 3, 'St. Louis', 0)"));
    for (const char *stat : {"wins", "totalgamesplayed", "awaywins"})
        season.exec(QStringLiteral("UPDATE teaminfo SET %1 = %1 + 1 WHERE teamname = 'Miami'")
                        .arg(QLatin1String(stat)));
    for (const char *stat : {"losses", "totalgamesplayed", "homelosses"})
        season.exec(QStringLiteral("UPDATE teaminfo SET %1 = %1 + 1 WHERE teamname = 'St. Louis'")
                        .arg(QLatin1String(stat)));
    season.exec(
        QStringLiteral("UPDATE teaminfo SET pointsfor = pointsfor + 3, pointsforaway = "
                       "pointsforaway + 3, firstdowns = firstdowns + 15 WHERE teamname = 'Miami'"));
    season.exec(
        QStringLiteral("UPDATE teaminfo SET pointsagainst = pointsagainst + 3, "
                       "pointsagainsthome = pointsagainsthome + 3 WHERE teamname = 'St. Louis'"));
    season.exec(
        QStringLiteral("UPDATE teaminfo SET mov = CAST(pointsfor - pointsagainst AS REAL) / "
                       "totalgamesplayed + (teamname = 'Miami') * 0.75"));
    season.exec(
        QStringLiteral("UPDATE \"Miami\" SET Wins = Wins + 1 WHERE Opponent = 'St. Louis'"));
    season.exec(
        QStringLiteral("UPDATE \"St. Louis\" SET Losses = Losses + 1 WHERE Opponent = 'Miami'"));

    const SeasonVerification::Findings findings = SeasonVerification::verify(season.db());
    QCOMPARE(findings.gamesWithoutBox, 1);
    QStringList shown;
    for (const auto &d : findings.differences)
        shown << SeasonVerification::describe(d).join(QLatin1Char('|'));
    // Miami's mov was moved by hand: the scores tell it. Its first downs they cannot tell.
    QVERIFY2(shown.size() == 1, qPrintable(shown.join(QLatin1Char('\n'))));
    QVERIFY2(shown.first().startsWith(QStringLiteral("Miami|mov|")), qPrintable(shown.first()));

    const SeasonLedger::PostedGame old = *SeasonLedger::find(
        season.db(), 4, 1, QStringLiteral("Miami"), QStringLiteral("St. Louis"));
    QVERIFY(!old.hasBox);
    const QStringList before = figures(season);
    for (const auto &attempt :
         {std::function<void()>([&] { GamePosting::remove(season.db(), old); }),
          std::function<void()>(
              [&] { GamePosting::correct(season.db(), old, boxOf(otherGames.first())); })}) {
        try {
            attempt();
            QFAIL("a game without a box score was changed");
        } catch (const KelvaroError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("posted before box scores were kept")),
                     qPrintable(error.message()));
        }
    }
    QCOMPARE(figures(season), before);
}

// A game posted with its scores alone added only what its scores tell, so it can be corrected with
// its whole box score or removed, leaving the season as if it had been posted right.
void tst_Ledger::scoresOnlyGameChangesAsPostedRight_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QVector<Played>>("right");
    QTest::newRow("correct") << "correct" << (QVector<Played>{week1Game1} + otherGames);
    QTest::newRow("remove") << "remove" << otherGames;
}

void tst_Ledger::scoresOnlyGameChangesAsPostedRight()
{
    QFETCH(QString, change);
    QFETCH(QVector<Played>, right);
    TestSeason rightSeason;
    postAll(rightSeason, right);

    TestSeason season;
    GamePosting::post(season.db(), week1Game1.week, week1Game1.slot, boxOf(week1Game1),
                      GamePosting::Known::ScoresOnly);
    SpreadCounters::record(season.db(), postedAt(season, week1Game1), week1Game1.answer);
    postAll(season, otherGames);
    const SeasonLedger::PostedGame scoresOnly = postedAt(season, week1Game1);
    QVERIFY(!scoresOnly.hasBox && scoresOnly.known());
    QVERIFY(SeasonVerification::verify(season.db()).differences.isEmpty());
    QCOMPARE(SeasonVerification::verify(season.db()).gamesWithoutBox, 0);
    if (change == QLatin1String("correct"))
        GamePosting::correct(season.db(), scoresOnly, boxOf(week1Game1));
    else
        GamePosting::remove(season.db(), scoresOnly);
    QCOMPARE(figures(season), figures(rightSeason));
    QVERIFY(SeasonVerification::verify(season.db()).differences.isEmpty());
}

// The whole 1999 season posted through the core functions agrees with its ledger; one stored
// total changed by hand is exactly the one difference, and the repair puts it right.
void tst_Ledger::wholeSeasonVerifiesAndRepairs()
{
    const QVector<League::Team> league = TestSeason::league(1999);
    TestSeason season(league);
    const ScheduleImport::Weeks weeks =
        ScheduleImport::readFile(TestSeason::gamesFile(1999), league);
    ScheduleImport::store(season.db(), weeks);
    int posted = 0;
    for (auto week = weeks.cbegin(); week != weeks.cend(); ++week) {
        const int w = week.key();
        for (int g = 0; g < week.value().size(); ++g) {
            const ScheduleWeek::Game &slot = week.value().at(g);
            if (slot.away == League::noGame())
                break;
            const Played played{qint16(w),          qint16(g + 1),        slot.away,
                                slot.home,          (w * 7 + g * 3) % 38, (w * 5 + g * 11) % 35,
                                Answer((w + g) % 3)};
            postAll(season, {played});
            ++posted;
        }
    }
    QVERIFY(posted > 250);
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM boxscores")).toInt(), posted);
    SeasonVerification::Findings findings = SeasonVerification::verify(season.db());
    QCOMPARE(findings.differences.size(), 0);
    QCOMPARE(findings.gamesWithoutBox, 0);

    const QString team = league.first().name;
    const qint64 passing = season.team(team, QStringLiteral("passing"));
    season.exec(QStringLiteral("UPDATE teaminfo SET passing = passing + 7 WHERE teamname = ?"),
                {team});
    findings = SeasonVerification::verify(season.db());
    QCOMPARE(findings.differences.size(), 1);
    QCOMPARE(SeasonVerification::describe(findings.differences.first()),
             (QStringList{team, QStringLiteral("passing"), QString::number(passing + 7),
                          QString::number(passing)}));

    QCOMPARE(SeasonVerification::repair(season.db()).differences.size(), 1);
    QCOMPARE(season.team(team, QStringLiteral("passing")), passing);
    QVERIFY(SeasonVerification::verify(season.db()).differences.isEmpty());
    QVERIFY(QFile::exists(season.filePath(QStringLiteral("backups/kv98-before-repair.mdb"))));
}

void tst_Ledger::figureBeyondTheLedgerIsRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value"); // SQL
    QTest::newRow("score of 2^63-1") << "awayscore"
                                     << "9223372036854775807";
    QTest::newRow("score just above 16 bits") << "homescore"
                                              << "32768";
    QTest::newRow("no score") << "homescore"
                              << "NULL";
    QTest::newRow("count below zero") << "awayfirstdowns"
                                      << "-1";
    QTest::newRow("yards below 16 bits") << "homerushesyards"
                                         << "-32769";
    QTest::newRow("a fraction") << "awaypassing"
                                << "3.5";
    QTest::newRow("text") << "awaypunts"
                          << "'four'";
    QTest::newRow("time beyond 59:59") << "hometop"
                                       << "3600";
}

// A number put into the ledger outside the program is refused with its place, never cut to fit,
// and a repair changes nothing from it.
void tst_Ledger::figureBeyondTheLedgerIsRefused()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    TestSeason season;
    postAll(season, otherGames);
    season.exec(QStringLiteral("UPDATE boxscores SET %1 = %2 WHERE Week = 2").arg(column, value));
    const QStringList before = figures(season);
    for (const auto &reading :
         {std::function<void()>([&] { SeasonLedger::all(season.db()); }),
          std::function<void()>([&] { SeasonVerification::verify(season.db()); }),
          std::function<void()>([&] { SeasonVerification::repair(season.db()); })}) {
        try {
            reading();
            QFAIL("the ledger was read");
        } catch (const KelvaroError &e) {
            QVERIFY2(e.message().startsWith(QLatin1String("Week 2, Miami at Buffalo")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(column), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QLatin1String("is not a whole number from")),
                     qPrintable(e.message()));
        }
    }
    QCOMPARE(figures(season), before);
}

// The score log's numbers are compared as stored: one beyond 16 bits is told as it is.
void tst_Ledger::scoreLogReadAsStored()
{
    TestSeason season;
    postAll(season, otherGames);
    season.exec(QStringLiteral("UPDATE scores SET awayscore = 9223372036854775807 WHERE Week = 2"));
    const SeasonVerification::Findings findings = SeasonVerification::verify(season.db());
    QCOMPARE(findings.differences.size(), 2);
    QStringList told;
    for (const SeasonVerification::Difference &difference : findings.differences)
        told << SeasonVerification::describe(difference).join(QLatin1Char(' '));
    QVERIFY2(told.join(QLatin1Char('\n')).contains(QLatin1String("Miami 9223372036854775807 at")),
             qPrintable(told.join(QLatin1Char('\n'))));
}

void tst_Ledger::verifyTool()
{
    TestSeason season;
    postAll(season, otherGames);
    const auto run = [&](const QStringList &arguments, QByteArray *output = nullptr) {
        QProcess tool;
        tool.start(QStringLiteral(KELVARO_VERIFY_TOOL), arguments);
        tool.waitForFinished(30000);
        if (output)
            *output = tool.readAllStandardOutput();
        return tool.exitCode();
    };
    QCOMPARE(run({season.path()}), 0);
    season.exec(QStringLiteral("DELETE FROM scores WHERE Week = 2"));
    season.exec(QStringLiteral("UPDATE \"Miami\" SET Losses = 5 WHERE Opponent = 'Buffalo'"));
    QByteArray output;
    QCOMPARE(run({season.path()}, &output), 1);
    QVERIFY2(output.contains("Miami\tLosses against Buffalo\t5\t1"), output.constData());
    QVERIFY2(output.contains("(score log)\tweek 2: Miami 10 at Buffalo 13\t0\t1"),
             output.constData());
    QCOMPARE(run({QStringLiteral("--repair"), season.path()}), 0);
    QCOMPARE(run({season.path()}), 0);
    QCOMPARE(run({QDir(season.path()).filePath(QStringLiteral("backups"))}), 2);
}

QTEST_GUILESS_MAIN(tst_Ledger)
#include "tst_ledger.moc"
