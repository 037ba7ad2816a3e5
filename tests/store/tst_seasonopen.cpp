#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/SeasonProgress.h"
#include "support/TestSeason.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

// What is checked of a season's files before they are opened.
class tst_SeasonOpen : public QObject
{
    Q_OBJECT
private slots:
    void notARegularFile_data();
    void notARegularFile();
};

void tst_SeasonOpen::notARegularFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");
    for (const char *file : {LeagueDatabase::FileName, SeasonProgress::FileName}) {
        QTest::addRow("%s as a pipe", file) << file << "fifo" << "is not a regular file";
        QTest::addRow("%s as a folder", file) << file << "folder" << "is a folder";
        QTest::addRow("%s as a link to a device", file) << file << "device" << "is not a regular file";
    }
}

void tst_SeasonOpen::notARegularFile()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, words);
    TestSeason season;
    const QString path = season.filePath(file);
    QVERIFY(QFile::remove(path));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(season.path()).mkdir(file));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    try {
        // Either would block on a pipe or read a device without end.
        if (file == QLatin1String(LeagueDatabase::FileName))
            LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly);
        else
            SeasonProgress::read();
        QFAIL("the file should have been refused");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(words) && e.message().contains(file), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(tst_SeasonOpen)
#include "tst_seasonopen.moc"
