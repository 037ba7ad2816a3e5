/*
 * Drives the verify tool as a child process, and OpenSeason directly, against seasons that the
 * tests damage on purpose. A typical test posts a game through GamePosting, spoils the season with
 * raw SQL, runs verifyTool() and then reads the season again. The exit statuses expected are 0 for
 * agreement or a finished job, 1 for a difference that remains and 2 for a refusal. Some tests run
 * the tool inside withoutConnection() and look at the season through their own connection
 * afterwards.
 */
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/BoxScore.h"
#include "entry/GamePosting.h"
#include "entry/SpreadCounters.h"
#include "store/KelvaroError.h"
#include "store/OpenSeason.h"
#include "store/SeasonBackup.h"
#include "store/SeasonLock.h"
#include "store/TeamInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

// A season file holding code the program never put there is refused by the application and the
// tools, and removed only by the repair that asks for it; the tools that change a season take its
// lock, and a backup can be listed and restored from the command line.
class tst_SeasonTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void plantedCodeIsRefused_data();
    void plantedCodeIsRefused();
    void plantedTriggerNeverFires();
    void dropForeignRemovesItAfterABackup();
    void writingToolsTakeTheLock_data();
    void writingToolsTakeTheLock();
    void backupsListedAndRestored();
    void answerAgainstItsLineIsADifference();
    void differencesCountedInWords_data();
    void differencesCountedInWords();
};

namespace {

struct Run
{
    int exitCode = -1;
    QString output; // standard output and error together
};

Run verifyTool(const QStringList &arguments)
{
    QProcess tool;
    // Refusals and reports may come on either channel; merged, they give a test one text to
    // search. The mode has to be set before the tool starts.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(KELVARO_VERIFY_TOOL), arguments);
    tool.waitForFinished(30000);
    return {tool.exitCode(), QString::fromUtf8(tool.readAll())};
}

// One that adds 1000 points to every team on every posting.
QString bonusTrigger()
{
    // arg() puts the column's name in both places of %1. The UPDATE has no WHERE, so one inserted
    // score is enough to lift every team by 1000.
    return QStringLiteral("CREATE TRIGGER bonus AFTER INSERT ON scores BEGIN UPDATE teaminfo SET "
                          "%1 = %1 + 1000; END")
        .arg(TeamInfo::pointsFor());
}

void post(const TestSeason &season, qint16 week)
{
    // Just the teams, scores and possession times are set: Buffalo wins 21 to 20 as the away side,
    // and two times of 1800 seconds add up to the 3600 of a full game. It goes in as game 1 of the
    // given week, so a season can take one such posting a week.
    BoxScore::Game box;
    box.away = QStringLiteral("Buffalo");
    box.home = QStringLiteral("Miami");
    box.sides[BoxScore::Away].stats[BoxScore::Score] = 21;
    box.sides[BoxScore::Home].stats[BoxScore::Score] = 20;
    box.sides[BoxScore::Away].possessionSeconds = 1800;
    box.sides[BoxScore::Home].possessionSeconds = 1800;
    GamePosting::post(season.db(), week, 1, box);
}

qint64 buffaloPoints(const TestSeason &season)
{
    return season.team(QStringLiteral("Buffalo"), TeamInfo::pointsFor());
}

} // namespace

void tst_SeasonTools::initTestCase()
{
    // The lock reports its holder by application name and process id, and
    // writingToolsTakeTheLock() looks for this very name in the tool's refusal.
    QCoreApplication::setApplicationName(QStringLiteral("tst_seasontools"));
}

void tst_SeasonTools::plantedCodeIsRefused_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("byTool");

    const QString view = QStringLiteral("CREATE VIEW standings AS SELECT * FROM teaminfo");
    QTest::newRow("a trigger, the application")
        << bonusTrigger() << "the trigger \"bonus\"" << false;
    QTest::newRow("a trigger, the tool") << bonusTrigger() << "the trigger \"bonus\"" << true;
    QTest::newRow("a view, the application") << view << "the view \"standings\"" << false;
    QTest::newRow("a view, the tool") << view << "the view \"standings\"" << true;
}

void tst_SeasonTools::plantedCodeIsRefused()
{
    QFETCH(QString, planted);
    QFETCH(QString, named);
    QFETCH(bool, byTool);

    TestSeason season;
    season.exec(planted);
    QString said;
    if (byTool) {
        const Run run = verifyTool({season.path()});
        QCOMPARE(run.exitCode, 2);
        said = run.output;
    } else {
        OpenSeason open;
        try {
            // Expected to throw. If it returns, QFAIL on the next line ends the test, so the
            // checks below are reached with a refusal in hand.
            open.open(season.path(), QString());
            QFAIL("the season was opened");
        } catch (const KelvaroError &error) {
            said = error.message();
        }
        QVERIFY(!open.isOpen());
    }
    // The message has to name the planted object and also the option that removes it, so that the
    // user can act on the refusal.
    QVERIFY2(said.contains(named) && said.contains(QStringLiteral("--drop-foreign")),
             qPrintable(said));
}

// Planted after the season was opened, a trigger still does nothing on the program's connection.
void tst_SeasonTools::plantedTriggerNeverFires()
{
    TestSeason season;
    season.exec(bonusTrigger());
    // The trigger is already in the file when the score is inserted. Had it fired, Buffalo would
    // stand at 21 + 1000 = 1021.
    post(season, 1);
    QCOMPARE(buffaloPoints(season), 21);
}

void tst_SeasonTools::dropForeignRemovesItAfterABackup()
{
    TestSeason season;
    // Posted before anything is planted, so the 21 points checked at the end must come through the
    // removal unchanged.
    post(season, 1);
    season.exec(bonusTrigger());
    season.exec(QStringLiteral("CREATE VIEW standings AS SELECT * FROM teaminfo"));

    // Without --repair the option is refused and nothing is removed: the next run still finds both
    // objects.
    QCOMPARE(verifyTool({QStringLiteral("--drop-foreign"), season.path()}).exitCode, 2);
    const Run run =
        verifyTool({QStringLiteral("--repair"), QStringLiteral("--drop-foreign"), season.path()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains(QStringLiteral("Removed the trigger \"bonus\", the view "
                                                "\"standings\"")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("agrees with its box scores")),
             qPrintable(run.output));
    QCOMPARE(season
                 .value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN "
                                       "('trigger', 'view')"))
                 .toInt(),
             0);
    QVERIFY(QFile::exists(season.filePath(QStringLiteral("backups/kv98-before-dropping.mdb"))));
    // A plain check now accepts the season, which it refuses while a trigger or a view is in it.
    QCOMPARE(verifyTool({season.path()}).exitCode, 0);
    QCOMPARE(buffaloPoints(season), 21);
}

void tst_SeasonTools::writingToolsTakeTheLock_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--repair") << QStringList{QStringLiteral("--repair")};
    QTest::newRow("--repair --drop-foreign")
        << QStringList{QStringLiteral("--repair"), QStringLiteral("--drop-foreign")};
    // The name is that of the week 1 backup the test makes first, so it is the lock and not an
    // absent backup that stops the tool.
    QTest::newRow("--restore") << QStringList{QStringLiteral("--restore"),
                                              QStringLiteral("kv98-week-1.mdb")};
}

// While another process (this test) holds the season, a tool that would change it is refused,
// names the holder and changes nothing.
void tst_SeasonTools::writingToolsTakeTheLock()
{
    QFETCH(QStringList, arguments);

    TestSeason season;
    post(season, 1);
    SeasonBackup::backUpWeek(season.db(), 1);
    // The backup was taken with Buffalo at 21. Setting every team to 99 gives a repair and a
    // restore something to undo, so a tool that ignored the lock would show in the points as well
    // as in the bytes.
    season.exec(QStringLiteral("UPDATE teaminfo SET %1 = 99").arg(TeamInfo::pointsFor()));
    season.exec(bonusTrigger());
    const QByteArray before = TestFiles::read(season.databasePath());
    {
        const SeasonLock held(season.path());
        QVERIFY(held.isHeld());
        const Run run = verifyTool(arguments << season.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.output.contains(QStringLiteral("already open")) &&
                     run.output.contains(QStringLiteral("tst_seasontools, process %1")
                                             .arg(QCoreApplication::applicationPid())),
                 qPrintable(run.output));
    }
    QCOMPARE(TestFiles::read(season.databasePath()), before);
    QCOMPARE(buffaloPoints(season), 99);
}

void tst_SeasonTools::backupsListedAndRestored()
{
    TestSeason season;
    // The backup is taken with the cursor on week 2, game 1 and one game posted; the season then
    // goes on to week 3, game 1 with two. The two states differ in cursor and count, so the checks
    // at the end can tell which one came back.
    season.setCursor(2, 1);
    post(season, 1);
    SeasonBackup::backUpWeek(season.db(), 1);
    season.setCursor(3, 1);
    post(season, 2);

    const Run listed = verifyTool({QStringLiteral("--backups"), season.path()});
    QCOMPARE(listed.exitCode, 0);
    QVERIFY2(listed.output.contains(QStringLiteral("kv98-week-1.mdb\t")) &&
                 listed.output.contains(QStringLiteral("1 games posted")),
             qPrintable(listed.output));

    season.withoutConnection([&] {
        const Run none = verifyTool(
            {QStringLiteral("--restore"), QStringLiteral("kv98-week-7.mdb"), season.path()});
        QCOMPARE(none.exitCode, 2);
        QVERIFY2(none.output.contains(QStringLiteral("no backup \"kv98-week-7.mdb\"")),
                 qPrintable(none.output));
        const Run restored = verifyTool(
            {QStringLiteral("--restore"), QStringLiteral("kv98-week-1.mdb"), season.path()});
        QCOMPARE(restored.exitCode, 0);
    });
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    QCOMPARE(TestFiles::read(season.filePath(QStringLiteral("GTL.kv"))), QByteArray("2\r\n1\r\n"));
    QVERIFY(QFile::exists(season.filePath(QStringLiteral("backups/kv98-before-restore.mdb"))));
}

// Scripts read the exit status: an answer the line contradicts is no agreement, with or without
// a repair, which leaves answers to the user.
void tst_SeasonTools::answerAgainstItsLineIsADifference()
{
    TestSeason season;
    post(season, 1); // Buffalo 21 at Miami 20
    QVERIFY(SpreadCounters::recordAt(season.db(), 1, 1, QStringLiteral("Buffalo"),
                                     QStringLiteral("Miami"), SpreadCounters::Answer::HomeCovered));
    QCOMPARE(verifyTool({season.path()}).exitCode, 0); // no line: the user's answer stands
    // The expected disagreement gives the sign: a spread of 3 takes three points from the home
    // side. Miami's 20 - 3 = 17 stands against 21, so Buffalo covered, and the stored answer
    // HomeCovered is contradicted.
    season.exec(QStringLiteral("INSERT INTO lines (week, away, home, spread) "
                               "VALUES (1, 'Buffalo', 'Miami', 3)"));
    season.withoutConnection([&] {
        for (const QStringList &arguments :
             {QStringList{season.path()}, QStringList{QStringLiteral("--repair"), season.path()}}) {
            const Run run = verifyTool(arguments);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.output.contains(QStringLiteral("disagrees with the line")),
                     qPrintable(run.output));
        }
    });
}

void tst_SeasonTools::differencesCountedInWords_data()
{
    QTest::addColumn<QStringList>("spoiled"); // teams whose points are off by a few
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("repaired");
    QTest::newRow("one") << QStringList{QStringLiteral("Miami")}
                         << "1 difference (team, field, stored, from the box scores)."
                         << "1 difference was repaired, and the season now agrees";
    QTest::newRow("two") << QStringList{QStringLiteral("Miami"), QStringLiteral("Buffalo")}
                         << "2 differences (team, field, stored, from the box scores)."
                         << "2 differences were repaired, and the season now agrees";
}

void tst_SeasonTools::differencesCountedInWords()
{
    QFETCH(QStringList, spoiled);
    QFETCH(QString, found);
    QFETCH(QString, repaired);
    TestSeason season;
    post(season, 1);
    // Adds 3 to one stored field per team: Miami goes from 20 to 23, Buffalo from 21 to 24. One
    // team gives the singular wording, two give the plural.
    for (const QString &team : spoiled)
        season.exec(QStringLiteral("UPDATE teaminfo SET %1 = %1 + 3 WHERE teamname = ?")
                        .arg(TeamInfo::pointsFor()),
                    {team});
    season.withoutConnection([&] {
        // The plain check has to come first, for the repair takes away the differences it counts.
        const Run verified = verifyTool({season.path()});
        QVERIFY2(verified.output.contains(found), qPrintable(verified.output));
        const Run run = verifyTool({QStringLiteral("--repair"), season.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains(repaired), qPrintable(run.output));
    });
}

QTEST_GUILESS_MAIN(tst_SeasonTools)
#include "tst_seasontools.moc"
