/*
 * Runs the posting tool as a separate process on a season built for each test, and judges it by
 * exit status, printed text and the rows left in boxscores. init() stores the 2023 schedule and
 * cuts a file of week 1 out of the season's results; run() starts the tool with the season's path
 * ahead of the test's own arguments. posted() then counts through the test's own connection, so a
 * test sees what the tool really wrote and not just what it said.
 */
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/BoxScoreFile.h"
#include "schedule/ScheduleImport.h"
#include "store/SeasonLock.h"

#include <QProcess>
#include <QTest>

// kelvaro98-post as a script would run it, on the first week of 2023 from nflverse's file.
class tst_PostTool : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void dryRunPostsNothing();
    void postsAndExports();
    void refusedFilePostsNothing();
    void lockedSeasonIsLeftAlone();

private:
    struct Run
    {
        int exitCode;
        QString out;
        QString err;
    };
    Run run(const QStringList &arguments) const;
    int posted() const
    {
        return m_season->value(QStringLiteral("SELECT COUNT(*) FROM boxscores")).toInt();
    }

    std::unique_ptr<TestSeason> m_season;
    QString m_file; // week 1 of 2023, scores only
};

void tst_PostTool::init()
{
    m_season = std::make_unique<TestSeason>(TestSeason::league(2023));
    ScheduleImport::store(m_season->db(),
                          ScheduleImport::readSeason(TestSeason::gamesFile(2023), 2023));
    const QList<QByteArray> lines = TestFiles::read(TestSeason::gamesFile(2023)).split('\n');
    QList<QByteArray> week1 = {lines.at(0)};
    for (const QByteArray &line : lines) {
        if (line.startsWith("2023_01_"))
            week1 << line;
    }
    m_file = m_season->filePath(QStringLiteral("week1.csv"));
    TestFiles::write(m_file, week1.join('\n'));
}

tst_PostTool::Run tst_PostTool::run(const QStringList &arguments) const
{
    QProcess tool;
    tool.start(QStringLiteral(KELVARO_POST_TOOL), QStringList{m_season->path()} + arguments);
    // False also when the tool could not be started; either way there is no exit status to judge,
    // so the whole run is ended here.
    if (!tool.waitForFinished(30000))
        qFatal("kelvaro98-post did not finish");
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

void tst_PostTool::dryRunPostsNothing()
{
    const Run dry = run({m_file, QStringLiteral("--dry-run")});
    QCOMPARE(dry.exitCode, 0);
    QVERIFY2(
        dry.out.startsWith(QStringLiteral("Games: 16, weeks: 1, already posted: 0, not played yet: "
                                          "0, of other seasons: 0.\n")),
        qPrintable(dry.out));
    QVERIFY(
        dry.out.contains(QStringLiteral("Week 1 game 1: Detroit 21 at Kansas City 20: to post")));
    QCOMPARE(posted(), 0);
}

// One line per game, then the export holds every one of them as the core writes them.
void tst_PostTool::postsAndExports()
{
    const Run post = run({m_file});
    QCOMPARE(post.exitCode, 0);
    QCOMPARE(post.out.count(QStringLiteral(": posted\n")), 16);
    QVERIFY(post.out.contains(QStringLiteral("Week 1 was backed up to")));
    QVERIFY2(post.out.contains(QStringLiteral("16 games posted, 0 passed over; the next game to "
                                              "key is game 1 of week 2.")),
             qPrintable(post.out));
    QCOMPARE(posted(), 16);

    const Run again = run({m_file});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out.count(QStringLiteral(": already posted\n")), 16);

    const QString exported = m_season->filePath(QStringLiteral("out.csv"));
    QCOMPARE(run({QStringLiteral("--export"), exported}).exitCode, 0);
    QCOMPARE(TestFiles::read(exported), BoxScoreFile::write(m_season->db()));
}

void tst_PostTool::refusedFilePostsNothing()
{
    QByteArray bytes = TestFiles::read(m_file);
    // One letter after one score spoils the first game alone. The other 15 stay readable, so a
    // count of 0 afterwards shows that the tool refuses the file as a whole.
    bytes.replace(",DET,21,KC,", ",DET,21x,KC,");
    TestFiles::write(m_file, bytes);
    const Run refused = run({m_file});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("line 2: heading away_score:")),
             qPrintable(refused.err));
    QVERIFY(refused.err.contains(QStringLiteral("Nothing was posted.")));
    QCOMPARE(posted(), 0);
}

void tst_PostTool::lockedSeasonIsLeftAlone()
{
    // Held by this process until the function returns, so the tool meets a lock that is taken. Its
    // status is then 2, against 1 for a refused file.
    const SeasonLock held(m_season->path());
    const Run locked = run({m_file});
    QCOMPARE(locked.exitCode, 2);
    QCOMPARE(posted(), 0);
}

QTEST_GUILESS_MAIN(tst_PostTool)
#include "tst_posttool.moc"
