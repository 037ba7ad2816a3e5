/*
 * Tries to write output over season data and checks that the attempt is refused with a message
 * naming the path, while ordinary files are replaced. neverOverASeason_data pairs a file name with
 * a way to make the file; neverOverASeason builds it in a separate folder, calls
 * SeasonFiles::writeOutput and compares bytes. everyWriterRefuses repeats the refusal through the
 * report and box score writers. fullDiskIsTold lowers a limit of the whole process, so it has to
 * restore it before checking the outcome.
 */
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/BoxScoreFile.h"
#include "reports/ReportEngine.h"
#include "store/KelvaroError.h"
#include "store/SeasonFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// No report, CSV, PDF or export is ever written over any season's database or progress file,
// wherever it lies and by whatever name it is reached.
class tst_SeasonOutputs : public QObject
{
    Q_OBJECT
private slots:
    void neverOverASeason_data();
    void neverOverASeason();
    void everyWriterRefuses_data();
    void everyWriterRefuses();
    void fullDiskIsTold();
};

void tst_SeasonOutputs::neverOverASeason_data()
{
    QTest::addColumn<QString>("name");    // in a folder of its own, beside no season
    // An empty string makes no file; a word without a branch of its own in the test, such as
    // "text", writes the bytes "kept".
    QTest::addColumn<QString>("arrange"); // what it is
    QTest::addColumn<bool>("refused");
    QTest::newRow("another season's database") << "kv98.mdb"
                                               << "season" << true;
    QTest::newRow("a season database renamed") << "old.db"
                                               << "season" << true;
    QTest::newRow("a link to one") << "out.csv"
                                   << "link" << true;
    QTest::newRow("its progress file") << "GTL.kv"
                                       << "text" << true;
    // The content is just the bytes "kept", so the refusal has to come from the name, whatever its
    // case.
    QTest::newRow("named as one, other case") << "KV98.MDB"
                                              << "text" << true;
    QTest::newRow("a write-ahead log's name") << "kv98.mdb-wal"
                                              << "text" << true;
    // Name and bytes match the "an old report" row; the missing read permission alone turns the
    // result into a refusal.
    QTest::newRow("unreadable") << "out.csv"
                                << "unreadable" << true;
    QTest::newRow("another program's database") << "out.db"
                                                << "foreign" << false;
    QTest::newRow("an old report") << "out.csv"
                                   << "text" << false;
    QTest::newRow("a new file") << "out.csv"
                                << "" << false;
}

void tst_SeasonOutputs::neverOverASeason()
{
    QFETCH(QString, name);
    QFETCH(QString, arrange);
    QFETCH(bool, refused);
    // The output is made for the season in reading; other is a season that writeOutput is not told
    // about.
    TestSeason reading, other;
    QTemporaryDir elsewhere;
    const QString path = QDir(elsewhere.path()).filePath(name);
    if (arrange == QLatin1String("season"))
        QVERIFY(QFile::copy(other.databasePath(), path));
    else if (arrange == QLatin1String("link"))
        QVERIFY(QFile::link(other.databasePath(), path));
    else if (arrange == QLatin1String("foreign"))
        TestSeason::writeForeignDatabase(path);
    else if (!arrange.isEmpty())
        TestFiles::write(path, "kept");
    // The permission is taken away after the content is written. Root reads the file regardless,
    // so the row would prove nothing there.
    if (arrange == QLatin1String("unreadable")) {
        if (geteuid() == 0)
            QSKIP("root reads every file");
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    const QByteArray before = TestFiles::read(path);
    const QByteArray otherBefore = TestFiles::read(other.databasePath());

    try {
        SeasonFiles::writeOutput(path, "Week,Away\r\n", reading.path(),
                                 QStringLiteral("The report output"));
        QVERIFY2(!refused, "written over it");
        QCOMPARE(TestFiles::read(path), QByteArray("Week,Away\r\n"));
    } catch (const KelvaroError &e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QVERIFY2(e.message().contains(QFileInfo(path).absoluteFilePath()), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("a season's")), qPrintable(e.message()));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(TestFiles::read(path), before);
    }
    // Checked after a refusal and after a write alike, since writing through the link would change
    // this database.
    QCOMPARE(TestFiles::read(other.databasePath()), otherBefore);
}

void tst_SeasonOutputs::everyWriterRefuses_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("report") << "report";
    QTest::newRow("box scores") << "box scores";
}

void tst_SeasonOutputs::everyWriterRefuses()
{
    QFETCH(QString, writer);
    TestSeason reading, other;
    const QByteArray before = TestFiles::read(other.databasePath());
    const QString target = other.databasePath();
    // The report writer is given the folder of the season being read, the box score writer its
    // open database.
    if (writer == QLatin1String("report"))
        QVERIFY_THROWS_EXCEPTION(KelvaroError,
                                 ReportEngine::writeFile("Week\r\n", target, reading.path()));
    else
        QVERIFY_THROWS_EXCEPTION(KelvaroError, BoxScoreFile::writeFile(reading.db(), target));
    QCOMPARE(TestFiles::read(target), before);
}

// A disk that fills part way through a report is told as such, and the old file stays.
void tst_SeasonOutputs::fullDiskIsTold()
{
    TestSeason reading;
    QTemporaryDir elsewhere;
    const QString path = QDir(elsewhere.path()).filePath(QStringLiteral("Power.pdf"));
    TestFiles::write(path, "the old report");
    // A file size limit cuts the write short as a full disk does.
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit
    // again.
    const rlimit small{4096, before.rlim_max};
    // Passing the limit raises SIGXFSZ, which by default ends the process; with the signal ignored
    // the write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        ReportEngine::writeFile(QByteArray(65536, 'x'), path, reading.path());
    } catch (const KelvaroError &e) {
        // The message is kept and checked later, because a failing QVERIFY2 returns at once and
        // would leave the limit and the signal handler changed. If nothing is thrown it stays
        // empty and the first check below fails.
        message = e.message();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY2(message.contains(QFileInfo(path).absoluteFilePath()), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("4096 of its 65536 bytes went to disk")),
             qPrintable(message));
    QVERIFY2(!message.contains(QLatin1String("Unknown error")), qPrintable(message));
    QCOMPARE(TestFiles::read(path), QByteArray("the old report"));
    // Hidden files are listed too, so a temporary file left beside the report fails the test.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Power.pdf"});
}

QTEST_GUILESS_MAIN(tst_SeasonOutputs)
#include "tst_seasonoutputs.moc"
