/*
 * Runs the restoring program against a fresh season again and again, killed at its first rename or
 * sync, then its second, and so on, until a run gets through unkilled. Each round posts one game,
 * backs up week 1, posts a second game and moves the cursor, so the season before and the restored
 * one differ in both game count and cursor. After SeasonBackup::settle() the folder must equal one
 * of the two and hold no leftover files.
 */
#include "KilledRun.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "store/LeagueDatabase.h"
#include "store/SeasonBackup.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>

// A restore killed at each of its renames and syncs in turn leaves, once the next open has
// finished what it left, either the season before or the restored one, its cursor with it.
class tst_RestoreKill : public QObject
{
    Q_OBJECT
private slots:
    void killedRestoreLeavesOneSeason_data();
    void killedRestoreLeavesOneSeason();
};

namespace {

// What a season is: its games posted and its cursor.
struct State
{
    int games = 0;
    QByteArray cursor;
    bool operator==(const State &other) const
    {
        return games == other.games && cursor == other.cursor;
    }
};

// The cursor is compared as the raw bytes of GTL.kv, so a file cut short or half written equals
// neither expected state.
State stateOf(const QString &folder)
{
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, LeagueDatabase::pathIn(folder));
    QSqlQuery q = db.prepare(QStringLiteral("SELECT COUNT(*) FROM scores"));
    LeagueDatabase::firstRow(q, QStringLiteral("counting the games"));
    return {q.value(0).toInt(), TestFiles::read(QDir(folder).filePath(QStringLiteral("GTL.kv")))};
}

// Empty when nothing was left behind; otherwise the names found, which double as the failure text.
QString leftovers(const QString &folder)
{
    return QDir(folder)
        .entryList({QStringLiteral("*.restore"), QStringLiteral("*-journal")}, QDir::Files)
        .join(QLatin1Char(' '));
}

} // namespace

void tst_RestoreKill::killedRestoreLeavesOneSeason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("at each rename") << QStringLiteral("rename");
    QTest::newRow("at each sync") << QStringLiteral("fsync");
}

void tst_RestoreKill::killedRestoreLeavesOneSeason()
{
    QFETCH(QString, kind);

    // The first n whose round ended in the restored season, or 0 while there has been none.
    int restoredAt = 0;
    for (int n = 1; n < 200; ++n) {
        TestSeason season;
        season.setCursor(2, 1);
        season.exec(QStringLiteral("INSERT INTO scores VALUES (1, 'Buffalo', 21, 'Miami', 20)"));
        SeasonBackup::backUpWeek(season.db(), 1);
        season.setCursor(3, 4);
        season.exec(QStringLiteral("INSERT INTO scores VALUES (2, 'Miami', 3, 'Buffalo', 0)"));
        // Two games and the cursor of the second setCursor(); the backup was taken earlier, with
        // one game and the cursor on week 2 game 1.
        const State before{2, "3\r\n4\r\n"};
        const State restored{1, "2\r\n1\r\n"};

        bool killed = false;
        season.withoutConnection([&] {
            killed = runKilledAt(QStringLiteral(CRASH_RESTORER),
                                 {season.path(), QStringLiteral("kv98-week-1.mdb")}, kind, n);
            // What the next open does first.
            SeasonBackup::settle(season.path());
        });
        const State after = stateOf(season.path());
        QVERIFY2(after == before || after == restored,
                 qPrintable(QStringLiteral("killed at %1 %2: %3 games, cursor %4")
                                .arg(kind)
                                .arg(n)
                                .arg(after.games)
                                .arg(QString::fromLatin1(after.cursor.toPercentEncoding()))));
        QVERIFY2(leftovers(season.path()).isEmpty(), qPrintable(leftovers(season.path())));
        if (after == restored && restoredAt == 0)
            restoredAt = n;
        if (!killed) {
            qInfo("%s: killed at calls 1 to %d; restored after a kill from call %d on",
                  qPrintable(kind), n - 1, restoredAt);
            QCOMPARE(after, restored);
            // n > 2 means that kills at calls 1 and 2 both struck; restoredAt > 1 means that a
            // kill at call 1 still left the season before.
            QVERIFY2(n > 2 && restoredAt > 1, "the kills never fell inside the restore");
            return;
        }
    }
    QFAIL("the restore never finished");
}

QTEST_GUILESS_MAIN(tst_RestoreKill)
#include "tst_restorekill.moc"
