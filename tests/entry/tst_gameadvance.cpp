#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/GameAdvance.h"
#include "store/KelvaroError.h"
#include "store/Recordset.h"
#include "store/SeasonProgress.h"

#include <QFile>
#include <QTest>

class tst_GameAdvance : public QObject
{
    Q_OBJECT
private slots:
    void cursorSlot_data();
    void cursorSlot();
    void advance_data();
    void advance();
    void advancePastPostedGames_data();
    void advancePastPostedGames();
    void cursorOutsideAWeekIsRefused_data();
    void cursorOutsideAWeekIsRefused();
    void aFailedLoadKeepsTheCursor_data();
    void aFailedLoadKeepsTheCursor();
};

static QString away(int week, int game)
{
    return QStringLiteral("Away %1.%2").arg(week).arg(game);
}
static QString home(int week, int game)
{
    return QStringLiteral("Home %1.%2").arg(week).arg(game);
}

// Weeks 1 to 24 with `games` games each; the rest of each week "No Game".
static void fillSchedule(const TestSeason &season, int games)
{
    for (int week = 1; week <= 24; ++week) {
        for (int game = 1; game <= games; ++game)
            season.setGame(week, game, away(week, game), home(week, game));
    }
}

// Game `game` of week `week` in the ledger, as posted with its scores alone.
static void markPosted(const TestSeason &season, int week, int game)
{
    season.exec(QStringLiteral("INSERT INTO boxscores (Week, Game, Teamaway, Teamhome, "
                               "scoresonly) VALUES (?, ?, ?, ?, 1)"),
                {week, game, away(week, game), home(week, game)});
}

static QByteArray progressFile(const TestSeason &season)
{
    return TestFiles::read(season.filePath(QStringLiteral("GTL.kv")));
}

void tst_GameAdvance::cursorSlot_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("home");
    QTest::addColumn<int>("homeOrdinal");
    QTest::newRow("week 3 game 7") << 3 << 7 << away(3, 7) << home(3, 7) << 14;
    QTest::newRow("game 1") << 5 << 1 << away(5, 1) << home(5, 1) << 2;
    QTest::newRow("game 15") << 2 << 15 << away(2, 15) << home(2, 15) << 30;
    QTest::newRow("game 16") << 2 << 16 << away(2, 16) << home(2, 16) << 32;
    QTest::newRow("past the last week") << 25 << 1 << "No Game"
                                        << "No Game" << 2;
}

void tst_GameAdvance::cursorSlot()
{
    QFETCH(int, week);
    QFETCH(int, game);
    QFETCH(QString, away);
    QFETCH(QString, home);
    QFETCH(int, homeOrdinal);
    TestSeason season;
    fillSchedule(season, 16);
    season.setCursor(week, game);
    Recordset schedule(season.db(), QStringLiteral("Schedule"));
    GameAdvance::Cursor cursor;
    const GameAdvance::Slot slot = GameAdvance::loadCursorSlot(schedule, cursor);
    QCOMPARE(slot.away, away);
    QCOMPARE(slot.home, home);
    QCOMPARE(cursor.place, (SeasonCursor{qint16(week), qint16(game)}));
    QCOMPARE(cursor.TeamFieldIndex, qint16(homeOrdinal));
    // Activating again at the same cursor counts from the first row again.
    QCOMPARE(GameAdvance::loadCursorSlot(schedule, cursor).away, away);
}

void tst_GameAdvance::advance_data()
{
    QTest::addColumn<int>("games"); // scheduled per week
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("newWeek");
    QTest::addColumn<int>("newGame");
    QTest::addColumn<QString>("nextAway");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("closes");

    QTest::newRow("next game of the week") << 16 << 3 << 7 << 3 << 8 << away(3, 8) << 0 << false;
    QTest::newRow("after game 15, game 16")
        << 16 << 3 << 15 << 3 << 16 << away(3, 16) << 0 << false;
    QTest::newRow("after game 16") << 16 << 3 << 16 << 4 << 1 << away(4, 1) << 1 << false;
    QTest::newRow("next slot is no game") << 13 << 3 << 13 << 4 << 1 << "No Game" << 1 << true;
    QTest::newRow("after game 15 of 15") << 15 << 3 << 15 << 4 << 1 << "No Game" << 1 << true;
    // The week after is not keyed yet: the cursor waits on it, and skips no week.
    QTest::newRow("after game 16, next week empty")
        << 0 << 3 << 16 << 4 << 1 << "No Game" << 1 << true;
    QTest::newRow("last week of the schedule") << 9 << 24 << 9 << 25 << 1 << "No Game" << 1 << true;
    QTest::newRow("past the last week's game 16")
        << 16 << 24 << 16 << 25 << 1 << "No Game" << 1 << true;
}

void tst_GameAdvance::advance()
{
    QFETCH(int, games);
    QFETCH(int, week);
    QFETCH(int, game);
    QFETCH(int, newWeek);
    QFETCH(int, newGame);
    QFETCH(QString, nextAway);
    QFETCH(int, messages);
    QFETCH(bool, closes);

    TestSeason season;
    fillSchedule(season, games);
    season.setGame(week, game, away(week, game), home(week, game)); // the game just posted
    // The week's games up to it posted in order, so that no week ends with games left.
    for (int g = 1; g <= game; ++g)
        markPosted(season, week, g);
    season.setCursor(week, game);
    Recordset schedule(season.db(), QStringLiteral("Schedule"));
    GameAdvance::Cursor cursor;
    GameAdvance::loadCursorSlot(schedule, cursor);
    // The form's own step, which stores nothing, and the advance, which stores the cursor, agree.
    const GameAdvance::Step walked = GameAdvance::stepPast(schedule, cursor);
    QCOMPARE(SeasonProgress::read(season.db()), (SeasonCursor{qint16(week), qint16(game)}));

    const GameAdvance::Step step = GameAdvance::advance(season.db(), {qint16(week), qint16(game)});
    const SeasonCursor next{qint16(newWeek), qint16(newGame)};
    for (const GameAdvance::Step &made : {walked, step}) {
        QCOMPARE(made.next.away, nextAway);
        QCOMPARE(made.messages,
                 QStringList(messages, QStringLiteral("That was the final game for the week!")));
        QCOMPARE(made.closeForm, closes);
        QCOMPARE(made.cursor, next);
    }
    QCOMPARE(cursor.place, next);
    QCOMPARE(SeasonProgress::read(season.db()), next);
    QCOMPARE(progressFile(season), SeasonProgress::format(next));
    QCOMPARE(step.fileFailure, QString());
    if (!closes) {
        QCOMPARE(cursor.TeamFieldIndex, qint16(2 * newGame));
        QCOMPARE(step.next.home,
                 QString(nextAway).replace(QStringLiteral("Away"), QStringLiteral("Home")));
    }
}

void tst_GameAdvance::advancePastPostedGames_data()
{
    QTest::addColumn<int>("games");          // scheduled per week
    QTest::addColumn<int>("game");           // of week 3, answered
    QTest::addColumn<QStringList>("posted"); // already, "week.game"
    QTest::addColumn<int>("newWeek");
    QTest::addColumn<int>("newGame");
    QTest::addColumn<int>("notPosted"); // games of week 3 before `game` said to be left
    QTest::addColumn<bool>("closes");

    QTest::newRow("none posted") << 15 << 7 << QStringList() << 3 << 8 << 0 << false;
    QTest::newRow("the next two posted")
        << 16 << 7 << QStringList{"3.8", "3.9"} << 3 << 10 << 0 << false;
    QTest::newRow("into the next week")
        << 16 << 15 << QStringList{"3.16", "4.1", "4.2"} << 4 << 3 << 14 << false;
    QTest::newRow("from game 16 past the next week's first")
        << 16 << 16 << QStringList{"3.14", "3.15", "4.1"} << 4 << 2 << 13 << false;
    QTest::newRow("the week's later games posted")
        << 13 << 11 << QStringList{"3.12", "3.13"} << 4 << 1 << 10 << true;
    QStringList nextWeek{"5.1"};
    for (int g = 1; g <= 16; ++g)
        nextWeek << QStringLiteral("4.%1").arg(g);
    QTest::newRow("a whole next week posted") << 16 << 16 << nextWeek << 5 << 2 << 15 << false;
    // A short week ends at its first empty slot, and the cursor waits on the next week's first
    // game as always.
    QTest::newRow("a short week's end stops the walk")
        << 2 << 2 << QStringList{"3.1", "4.1"} << 4 << 1 << 0 << true;
}

// The cursor was moved back to a postponed game: the advance past it goes on to the next game
// not yet posted, however many weeks that takes, and a week left with games not posted says so.
void tst_GameAdvance::advancePastPostedGames()
{
    QFETCH(int, games);
    QFETCH(int, game);
    QFETCH(QStringList, posted);
    QFETCH(int, newWeek);
    QFETCH(int, newGame);
    QFETCH(int, notPosted);
    QFETCH(bool, closes);
    TestSeason season;
    fillSchedule(season, games);
    posted << QStringLiteral("3.%1").arg(game);
    for (const QString &at : std::as_const(posted))
        markPosted(season, at.section(QLatin1Char('.'), 0, 0).toInt(),
                   at.section(QLatin1Char('.'), 1, 1).toInt());
    season.setCursor(3, game);

    const GameAdvance::Step step = GameAdvance::advance(season.db(), {3, qint16(game)});
    const SeasonCursor next{qint16(newWeek), qint16(newGame)};
    QCOMPARE(step.cursor, next);
    QCOMPARE(SeasonProgress::read(season.db()), next);
    QCOMPARE(progressFile(season), SeasonProgress::format(next));
    QCOMPARE(step.next.away, closes ? QStringLiteral("No Game") : away(newWeek, newGame));
    QCOMPARE(step.closeForm, closes);
    QStringList messages;
    if (newWeek > 3)
        messages << QStringLiteral("That was the final game for the week!");
    if (notPosted)
        messages << QStringLiteral("Week 3 still has %1 games not posted; Menu \u2192 Go to "
                                   "Game\u2026 reaches them.")
                        .arg(notPosted);
    QCOMPARE(step.messages, messages);
    // Each week left is copied, the last one's copy kept in the step.
    QCOMPARE(step.weeksEnded, QVector<qint16>());
    for (int week = 3; week < 6; ++week)
        QCOMPARE(
            QFile::exists(season.filePath(QStringLiteral("backups/kv98-week-%1.mdb").arg(week))),
            week < newWeek);
    QCOMPARE(step.backup.has_value(), newWeek > 3);
    if (step.backup)
        QCOMPARE(step.backup->week, qint16(newWeek - 1));
}

void tst_GameAdvance::cursorOutsideAWeekIsRefused_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("game");
    QTest::newRow("game 0") << 1 << 0;
    QTest::newRow("game -3") << 2 << -3;
    QTest::newRow("week 0") << 0 << 4;
    QTest::newRow("week -1") << -1 << 1;
    QTest::newRow("game 17") << 2 << 17;
}

// A cursor off the schedule would post a game into a slot that does not exist.
void tst_GameAdvance::cursorOutsideAWeekIsRefused()
{
    QFETCH(int, week);
    QFETCH(int, game);
    TestSeason season;
    fillSchedule(season, 16);
    season.setCursor(week, game);
    Recordset schedule(season.db(), QStringLiteral("Schedule"));
    GameAdvance::Cursor cursor;
    try {
        GameAdvance::loadCursorSlot(schedule, cursor);
        QFAIL("the cursor was taken");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().contains(
                     QStringLiteral("names game %1 of week %2; a week has games 1 to 16")
                         .arg(game)
                         .arg(week)),
                 qPrintable(error.message()));
    }
}

void tst_GameAdvance::aFailedLoadKeepsTheCursor_data()
{
    QTest::addColumn<QByteArray>("progress"); // null: no GTL.kv
    QTest::addColumn<bool>("kept");           // the database keeps the cursor {4, 3}
    for (const bool kept : {false, true}) {
        const char *where = kept ? "kept in the database" : "a season made before";
        QTest::addRow("%s, no file", where) << QByteArray() << kept;
        QTest::addRow("%s, one number", where) << QByteArray("2\r\n") << kept;
        QTest::addRow("%s, game 17", where) << QByteArray("2\r\n17\r\n") << kept;
    }
}

// The database's cursor is the one read; a season whose database keeps none yet reads the file,
// and a file that names no slot leaves the cursor as it was.
void tst_GameAdvance::aFailedLoadKeepsTheCursor()
{
    QFETCH(QByteArray, progress);
    QFETCH(bool, kept);
    TestSeason season;
    fillSchedule(season, 16);
    season.setCursor(4, 3);
    if (!kept)
        season.exec(QStringLiteral("DELETE FROM progress"));
    const QString file = season.filePath(QStringLiteral("GTL.kv"));
    QVERIFY(QFile::remove(file));
    if (!progress.isNull())
        TestFiles::write(file, progress);
    Recordset schedule(season.db(), QStringLiteral("Schedule"));
    GameAdvance::Cursor cursor{{6, 9}, 18};
    if (kept) {
        QCOMPARE(GameAdvance::loadCursorSlot(schedule, cursor).away, away(4, 3));
        QCOMPARE(cursor.place, (SeasonCursor{4, 3}));
        return;
    }
    QVERIFY_THROWS_EXCEPTION(KelvaroError, GameAdvance::loadCursorSlot(schedule, cursor));
    QCOMPARE(cursor.place, (SeasonCursor{6, 9}));
    QCOMPARE(cursor.TeamFieldIndex, qint16(18));
}

QTEST_GUILESS_MAIN(tst_GameAdvance)
#include "tst_gameadvance.moc"
