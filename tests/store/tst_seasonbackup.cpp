#include "support/TestSeason.h"

#include "store/KelvaroError.h"
#include "store/SeasonBackup.h"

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
    void failureLeavesTheSeasonAlone();
};

void tst_SeasonBackup::copyIsAWholeSeason()
{
    TestSeason season;
    season.exec(QStringLiteral("UPDATE teaminfo SET wins = 3 WHERE teamname = 'Miami'"));
    const QString copy = SeasonBackup::backUpWeek(season.db(), 4);
    QCOMPARE(copy, season.filePath(QStringLiteral("backups/kv98-week-4.mdb")));
    LeagueDatabase backup({QStringLiteral("teaminfo"), QStringLiteral("Miami")}, LeagueDatabase::Mode::ReadOnly, copy);
    QSqlQuery q = backup.prepare(QStringLiteral("SELECT wins FROM teaminfo WHERE teamname = 'Miami'"));
    LeagueDatabase::exec(q, QStringLiteral("reading the backup"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

void tst_SeasonBackup::keepsTheLastFive()
{
    TestSeason season;
    for (int week = 1; week <= 12; ++week)
        SeasonBackup::backUpWeek(season.db(), week);
    QCOMPARE(QDir(season.filePath(QStringLiteral("backups"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("kv98-week-10.mdb"), QStringLiteral("kv98-week-11.mdb"),
                          QStringLiteral("kv98-week-12.mdb"), QStringLiteral("kv98-week-8.mdb"),
                          QStringLiteral("kv98-week-9.mdb")}));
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

QTEST_GUILESS_MAIN(tst_SeasonBackup)
#include "tst_seasonbackup.moc"
