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
    void advanceWithoutAForm();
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
    season.setCursor(week, game);
    Recordset schedule(season.db(), QStringLiteral("Schedule"));
    GameAdvance::Cursor cursor;
    GameAdvance::loadCursorSlot(schedule, cursor);

    const GameAdvance::Step step = GameAdvance::advance(schedule, cursor);
    QCOMPARE(step.next.away, nextAway);
    QCOMPARE(step.messages,
             QStringList(messages, QStringLiteral("That was the final game for the week!")));
    QCOMPARE(step.closeForm, closes);
    QCOMPARE(cursor.place, (SeasonCursor{qint16(newWeek), qint16(newGame)}));
    QCOMPARE(progressFile(season), SeasonProgress::format({qint16(newWeek), qint16(newGame)}));
    if (!closes) {
        QCOMPARE(cursor.TeamFieldIndex, qint16(2 * newGame));
        QCOMPARE(step.next.home,
                 QString(nextAway).replace(QStringLiteral("Away"), QStringLiteral("Home")));
    }
}

void tst_GameAdvance::advanceWithoutAForm()
{
    TestSeason season;
    fillSchedule(season, 15);
    season.setCursor(3, 7);
    const GameAdvance::Step step = GameAdvance::advanceOnSchedule(season.db(), {3, 7});
    QCOMPARE(step.next.away, away(3, 8));
    QCOMPARE(progressFile(season), QByteArray("3\r\n8\r\n"));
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
