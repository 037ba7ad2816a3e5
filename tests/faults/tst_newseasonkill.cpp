/*
 * Runs the tool on a fresh target in each round, killed at call 1, then 2, then 3, and checks the
 * folder as the kill left it. A second run, without the shim, must then bring the folder to one
 * exact list of files. The first round in which the tool finishes before its n-th call ends the
 * loop, so the number of kill points is measured and not written down here.
 */
#include "KilledRun.h"
#include "support/TestFiles.h"

#include "store/LeagueDatabase.h"
#include "store/SeasonProgress.h"
#include "store/ShippedData.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// kelvaro98-newseason killed at each of its renames and syncs in turn leaves no season or a
// whole one, and the next run makes the season (or finishes it) and leaves nothing beside it.
class tst_NewSeasonKill : public QObject
{
    Q_OBJECT
private slots:
    void killedRunIsMadeGoodByTheNext_data();
    void killedRunIsMadeGoodByTheNext();
};

namespace {

QString tool()
{
    return ShippedData::path(QStringLiteral("kelvaro98-newseason"));
}

QStringList shippedReports()
{
    return QDir(ShippedData::path(QStringLiteral("reports"))).entryList({QStringLiteral("*.rpt")});
}

bool isWhole(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists(QStringLiteral("kv98.mdb")))
        return false;
    const LeagueDatabase db({QStringLiteral("teaminfo")}, LeagueDatabase::Mode::ReadOnly,
                            LeagueDatabase::pathIn(folder));
    QSqlQuery q = db.prepare(QStringLiteral("SELECT COUNT(*) FROM teaminfo"));
    LeagueDatabase::firstRow(q, QStringLiteral("counting the teams"));
    // Reports are compared by name only, not by content; both lists come from entryList with the
    // same default sorting, so == compares them in order.
    return q.value(0).toInt() == 32 && SeasonProgress::read(folder) == SeasonCursor{1, 1} &&
           dir.entryList({QStringLiteral("*.rpt")}) == shippedReports();
}

// What a folder holds, but the log files the checks' own reading leaves beside kv98.mdb.
QStringList entries(const QString &folder)
{
    // Hidden entries count too, so a leftover whose name starts with a dot is also seen.
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    names.removeIf([](const QString &name) { return name.startsWith(QLatin1String("kv98.mdb-")); });
    return names;
}

} // namespace

void tst_NewSeasonKill::killedRunIsMadeGoodByTheNext_data()
{
    // The shim counts links under "rename" and fdatasync under "fsync", so these two kinds cover
    // those calls as well.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("folderExists"); // with a file of the user's in it
    QTest::newRow("new folder, at each rename") << QStringLiteral("rename") << false;
    QTest::newRow("new folder, at each sync") << QStringLiteral("fsync") << false;
    QTest::newRow("user's folder, at each rename") << QStringLiteral("rename") << true;
    QTest::newRow("user's folder, at each sync") << QStringLiteral("fsync") << true;
}

void tst_NewSeasonKill::killedRunIsMadeGoodByTheNext()
{
    QFETCH(QString, kind);
    QFETCH(bool, folderExists);

    // The bound only stops a tool that gets killed in every round; reaching it fails the test
    // below.
    for (int n = 1; n < 300; ++n) {
        QTemporaryDir parent;
        const QString target = QDir(parent.path()).filePath(QStringLiteral("1999"));
        const QString notes = QDir(target).filePath(QStringLiteral("notes.txt"));
        if (folderExists) {
            QVERIFY(QDir().mkdir(target));
            TestFiles::write(notes, "mine");
        }
        const bool killed = runKilledAt(tool(), {target}, kind, n);
        const QString where = QStringLiteral("killed at %1 %2").arg(kind).arg(n);
        // A folder holding kv98.mdb is whole; a new folder appears only whole.
        QVERIFY2(!QFileInfo::exists(LeagueDatabase::pathIn(target)) || isWhole(target),
                 qPrintable(where));
        // Stricter than the check above: here the folder's mere existence demands a whole season,
        // while a user's folder may lack kv98.mdb after a kill.
        if (!folderExists)
            QVERIFY2(!QFileInfo::exists(target) || isWhole(target), qPrintable(where));

        QProcess again;
        again.start(tool(), {target});
        QVERIFY(again.waitForFinished(60000));
        const QByteArray said = again.readAllStandardError();
        // A non-zero exit passes only with one of these messages, as the first run may have got
        // far enough to leave a season there.
        QVERIFY2(again.exitCode() == 0 || said.contains("already holds") ||
                     said.contains("that season is now complete"),
                 qPrintable(where + QLatin1String(": ") + QString::fromUtf8(said)));
        QVERIFY2(isWhole(target), qPrintable(where));
        // A working folder left next to the target would show up as a second entry.
        QCOMPARE(entries(parent.path()), QStringList{QStringLiteral("1999")});
        QStringList expected = shippedReports();
        expected << QStringLiteral("GTL.kv") << QStringLiteral("kv98.mdb");
        if (folderExists) {
            expected << QStringLiteral("notes.txt");
            QCOMPARE(TestFiles::read(notes), QByteArray("mine"));
        }
        // QCOMPARE goes element by element, so the appended names must be sorted as entries()
        // sorts them.
        expected.sort();
        QCOMPARE(entries(target), expected);
        if (!killed) {
            qInfo("%s: killed at calls 1 to %d", qPrintable(kind), n - 1);
            // Finishing at n = 2 means a single kill, which fails; at least two are needed.
            QVERIFY2(n > 2, "the kills never fell inside the run");
            return;
        }
    }
    QFAIL("the new season was never finished");
}

QTEST_GUILESS_MAIN(tst_NewSeasonKill)
#include "tst_newseasonkill.moc"
