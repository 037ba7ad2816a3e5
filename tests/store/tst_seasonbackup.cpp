#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "store/KelvaroError.h"
#include "store/SeasonBackup.h"
#include "store/SeasonLock.h"

#include <QSqlQuery>

#include <QDir>
#include <QFile>
#include <QTest>

class tst_SeasonBackup : public QObject
{
    Q_OBJECT
private slots:
    void copyIsAWholeSeason();
    void keepsTheLastFive();
    void weekOutsideTheScheduleRotatesOut_data();
    void weekOutsideTheScheduleRotatesOut();
    void failureLeavesTheSeasonAlone();
    void restorePutsBackTheSeasonAndItsCursor();
};

void tst_SeasonBackup::copyIsAWholeSeason()
{
    TestSeason season;
    season.exec(QStringLiteral("UPDATE teaminfo SET wins = 3 WHERE teamname = 'Miami'"));
    const QString copy = SeasonBackup::backUpWeek(season.db(), 4);
    QCOMPARE(copy, season.filePath(QStringLiteral("backups/kv98-week-4.mdb")));
    LeagueDatabase backup({QStringLiteral("teaminfo"), QStringLiteral("Miami")},
                          LeagueDatabase::Mode::ReadOnly, copy);
    QSqlQuery q =
        backup.prepare(QStringLiteral("SELECT wins FROM teaminfo WHERE teamname = 'Miami'"));
    LeagueDatabase::exec(q, QStringLiteral("reading the backup"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

void tst_SeasonBackup::keepsTheLastFive()
{
    TestSeason season;
    for (int week = 1; week <= 12; ++week)
        SeasonBackup::backUpWeek(season.db(), week);
    QStringList kept;
    for (const char *week : {"10", "11", "12", "8", "9"})
        kept << QStringLiteral("kv98-week-%1.kv").arg(QLatin1String(week))
             << QStringLiteral("kv98-week-%1.mdb").arg(QLatin1String(week));
    QCOMPARE(QDir(season.filePath(QStringLiteral("backups"))).entryList(QDir::Files), kept);
}

void tst_SeasonBackup::weekOutsideTheScheduleRotatesOut_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("far future") << "kv98-week-99999.mdb";
    QTest::newRow("week 25") << "kv98-week-25.mdb";
    QTest::newRow("week 0") << "kv98-week-0.mdb";
    QTest::newRow("negative") << "kv98-week--3.mdb";
    QTest::newRow("past any integer") << "kv98-week-99999999999999999999.mdb";
}

// A name no backup was made under cannot take the place of the real weeks' copies.
void tst_SeasonBackup::weekOutsideTheScheduleRotatesOut()
{
    QFETCH(QString, planted);
    TestSeason season;
    QVERIFY(QDir(season.path()).mkdir(QStringLiteral("backups")));
    QVERIFY(
        QFile::copy(season.databasePath(), season.filePath(QStringLiteral("backups/") + planted)));
    TestFiles::write(
        season.filePath(QStringLiteral("backups/") + planted.chopped(4) + QStringLiteral(".kv")),
        "1\r\n1\r\n");
    for (int week = 1; week <= 6; ++week)
        SeasonBackup::backUpWeek(season.db(), week);
    QStringList kept;
    for (int week = 2; week <= 6; ++week)
        kept << QStringLiteral("kv98-week-%1.kv").arg(week)
             << QStringLiteral("kv98-week-%1.mdb").arg(week);
    QCOMPARE(QDir(season.filePath(QStringLiteral("backups"))).entryList(QDir::Files), kept);
}

void tst_SeasonBackup::failureLeavesTheSeasonAlone()
{
    TestSeason season;
    // A file where the backup folder belongs makes the copy impossible.
    QFile blocker(season.filePath(QStringLiteral("backups")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY_THROWS_EXCEPTION(KelvaroError, SeasonBackup::backUpWeek(season.db(), 1));
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM teaminfo")).toInt(), 4);
}

// The week's copy holds the database and the cursor of that moment; a restore puts both back and
// keeps the season it replaces as a backup of its own.
void tst_SeasonBackup::restorePutsBackTheSeasonAndItsCursor()
{
    TestSeason season;
    season.setCursor(4, 1);
    season.exec(QStringLiteral("INSERT INTO scores VALUES (3, 'Buffalo', 21, 'Miami', 20)"));
    SeasonBackup::backUpWeek(season.db(), 3);
    season.setCursor(5, 7);
    season.exec(QStringLiteral("INSERT INTO scores VALUES (4, 'Miami', 3, 'Buffalo', 0)"));

    const QVector<SeasonBackup::Backup> backups = SeasonBackup::list(season.path());
    QCOMPARE(backups.size(), 1);
    QCOMPARE(backups.first().week, 3);
    QCOMPARE(backups.first().gamesPosted, 1);
    QCOMPARE(backups.first().progressFile,
             season.filePath(QStringLiteral("backups/kv98-week-3.kv")));

    season.withoutConnection([&] {
        const SeasonLock lock(season.path());
        SeasonBackup::restore(lock, backups.first());
    });
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    QCOMPARE(TestFiles::read(season.filePath(QStringLiteral("GTL.kv"))), QByteArray("4\r\n1\r\n"));
    QVERIFY(!QFile::exists(season.filePath(QStringLiteral("kv98.mdb.restore"))));
    // The season as it was before the restore is a backup of its own, cursor and all.
    const LeagueDatabase before({}, LeagueDatabase::Mode::ReadOnly,
                                season.filePath(QStringLiteral("backups/kv98-before-restore.mdb")));
    QSqlQuery q = before.prepare(QStringLiteral("SELECT COUNT(*) FROM scores"));
    QVERIFY(LeagueDatabase::firstRow(q, QStringLiteral("reading the kept season")));
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(TestFiles::read(season.filePath(QStringLiteral("backups/kv98-before-restore.kv"))),
             QByteArray("5\r\n7\r\n"));
}

QTEST_GUILESS_MAIN(tst_SeasonBackup)
#include "tst_seasonbackup.moc"
