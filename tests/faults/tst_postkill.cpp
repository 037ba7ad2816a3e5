#include "KilledRun.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/SeasonVerification.h"
#include "schedule/ScheduleImport.h"
#include "store/LeagueDatabase.h"
#include "store/OpenSeason.h"
#include "store/SeasonProgress.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// kelvaro98-post killed at each of its syncs, renames and cuts in turn, over the last two games
// of a week and the first of the next: the posting's commit (which moves the cursor), the
// answer's, GTL.kv written over after them (killed before its cut, it holds the old tail) and
// the week's copy. The next opening finds every posted game
// whole, the cursor on the next game to key, GTL.kv agreeing with the database and the week's
// copy made; running the tool again finishes as an unbroken run does.
class tst_PostKill : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedPostingLosesNothing_data();
    void killedPostingLosesNothing();

private:
    QTemporaryDir m_dir;
    QString m_fixture;  // week 1 posted up to game 14, the cursor on game 15
    QString m_file;     // week 1 games 15 and 16, week 2 game 1
    QString m_finished; // the season after an unbroken run: each posted game, as the ledger says
};

namespace {

QString postTool()
{
    return QStringLiteral(KELVARO_POST_TOOL);
}

void post(const QString &folder, const QString &file)
{
    QProcess tool;
    tool.start(postTool(), {folder, file});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        qFatal("kelvaro98-post failed: %s", tool.readAllStandardError().constData());
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

// Every posted game of the ledger with its answer, in order.
QString ledgerOf(const LeagueDatabase &db)
{
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT group_concat(Week || '/' || Game || ':' || answer, ' ') FROM "
                       "(SELECT * FROM boxscores ORDER BY Week, Game)"));
    LeagueDatabase::firstRow(q, QStringLiteral("reading the ledger"));
    return q.value(0).toString();
}

int postedOfTheRun(const LeagueDatabase &db)
{
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT COUNT(*) FROM boxscores WHERE (Week = 1 AND Game > 14) OR Week = 2"));
    LeagueDatabase::firstRow(q, QStringLiteral("counting the games"));
    return q.value(0).toInt();
}

} // namespace

void tst_PostKill::initTestCase()
{
    m_fixture = m_dir.filePath(QStringLiteral("fixture"));
    {
        TestSeason season(TestSeason::league(2023));
        ScheduleImport::store(season.db(),
                              ScheduleImport::readSeason(TestSeason::gamesFile(2023), 2023));
        copyFolder(season.path(), m_fixture);
    }
    const QList<QByteArray> lines = TestFiles::read(TestSeason::gamesFile(2023)).split('\n');
    QList<QByteArray> first = {lines.at(0)}, rest = {lines.at(0)};
    int week1 = 0;
    for (const QByteArray &line : lines) {
        if (line.startsWith("2023_01_"))
            (++week1 <= 14 ? first : rest) << line;
        else if (line.startsWith("2023_02_") && rest.size() == 3)
            rest << line;
    }
    QCOMPARE(rest.size(), 4);
    const QString firstFile = m_dir.filePath(QStringLiteral("first.csv"));
    TestFiles::write(firstFile, first.join('\n'));
    m_file = m_dir.filePath(QStringLiteral("rest.csv"));
    TestFiles::write(m_file, rest.join('\n'));
    post(m_fixture, firstFile);
    QCOMPARE(SeasonProgress::read(m_fixture), (SeasonCursor{1, 15}));

    const QString unbroken = m_dir.filePath(QStringLiteral("unbroken"));
    copyFolder(m_fixture, unbroken);
    post(unbroken, m_file);
    m_finished = ledgerOf(
        LeagueDatabase({}, LeagueDatabase::Mode::ReadOnly, LeagueDatabase::pathIn(unbroken)));
}

void tst_PostKill::killedPostingLosesNothing_data()
{
    QTest::addColumn<QString>("kind");
    // How many such calls the run makes at least: two commits a game; the week's copy put in
    // place; GTL.kv cut after each game's write over it.
    QTest::addColumn<int>("least");
    QTest::newRow("at each sync") << QStringLiteral("fsync") << 6;
    QTest::newRow("at each rename") << QStringLiteral("rename") << 2;
    QTest::newRow("at each cut") << QStringLiteral("ftruncate") << 3;
}

void tst_PostKill::killedPostingLosesNothing()
{
    QFETCH(QString, kind);
    QFETCH(int, least);
    // After 0, 1, 2 or 3 of the run's games: the next game to key.
    const SeasonCursor next[] = {{1, 15}, {1, 16}, {2, 1}, {2, 2}};
    for (int n = 1; n < 200; ++n) {
        const QString folder = m_dir.filePath(QStringLiteral("%1-%2").arg(kind).arg(n));
        copyFolder(m_fixture, folder);
        const bool killed = runKilledAt(postTool(), {folder, m_file}, kind, n);
        const QString where = QStringLiteral("killed at %1 %2").arg(kind).arg(n);
        {
            // The next start of the application.
            OpenSeason open;
            open.open(folder, QString());
            const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly,
                                    LeagueDatabase::pathIn(folder));
            const int posted = postedOfTheRun(db);
            const SeasonCursor cursor = SeasonProgress::read(db);
            QVERIFY2(cursor == next[posted],
                     qPrintable(QStringLiteral("%1: %2 posted, the cursor on game %3 of week %4")
                                    .arg(where)
                                    .arg(posted)
                                    .arg(cursor.game)
                                    .arg(cursor.week)));
            QCOMPARE(TestFiles::read(SeasonProgress::pathIn(folder)),
                     SeasonProgress::format(cursor));
            QVERIFY2(cursor.week == 1 || QFileInfo::exists(QDir(folder).filePath(
                                             QStringLiteral("backups/kv98-week-1.mdb"))),
                     qPrintable(where));
            const SeasonVerification::Findings findings = SeasonVerification::verify(db);
            QVERIFY2(findings.differences.isEmpty(), qPrintable(where));
        }
        post(folder, m_file);
        QCOMPARE(ledgerOf(LeagueDatabase({}, LeagueDatabase::Mode::ReadOnly,
                                         LeagueDatabase::pathIn(folder))),
                 m_finished);
        QCOMPARE(SeasonProgress::read(folder), (SeasonCursor{2, 2}));
        QDir(folder).removeRecursively();
        if (!killed) {
            qInfo("%s: killed at calls 1 to %d", qPrintable(kind), n - 1);
            QVERIFY2(n > least, "the kills never fell inside the run");
            return;
        }
    }
    QFAIL("the run was never finished");
}

QTEST_GUILESS_MAIN(tst_PostKill)
#include "tst_postkill.moc"
