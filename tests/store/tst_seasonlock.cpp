#include "store/KelvaroError.h"
#include "store/SeasonLock.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class tst_SeasonLock : public QObject
{
    Q_OBJECT
private slots:
    void secondRunIsRefused();
    void staleLockIsTakenOver();
    void unusualLockFile_data();
    void unusualLockFile();
};

void tst_SeasonLock::secondRunIsRefused()
{
    QTemporaryDir dir;
    SeasonLock first(dir.path());
    QVERIFY(first.isHeld());
    try {
        SeasonLock second(dir.path());
        QFAIL("a second lock on one season must be refused");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("already open on the season")),
                 qPrintable(e.message()));
    }
}

void tst_SeasonLock::staleLockIsTakenOver()
{
    QTemporaryDir dir;
    // A lock written by a process that no longer runs (no process can have this number).
    const qint64 deadPid = 2147483647;
    QFile file(QDir(dir.path()).filePath(QString::fromLatin1(SeasonLock::FileName)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(deadPid) + "\nkelvaro98\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    file.close();
    SeasonLock lock(dir.path());
    QVERIFY(lock.isHeld());
}

void tst_SeasonLock::unusualLockFile_data()
{
    QTest::addColumn<QString>("kind");  // what stands where the lock file belongs
    QTest::addColumn<QString>("words"); // of the refusal; empty when the lock is taken over
    QTest::newRow("empty file") << "empty" << QString();
    QTest::newRow("garbled file") << "garbled" << QString();
    QTest::newRow("folder") << "folder"
                            << QStringLiteral("is a folder, where the lock file belongs");
    QTest::newRow("unreadable file")
        << "unreadable" << QStringLiteral("cannot be read, so whether Kelvaro 98 is open");
}

void tst_SeasonLock::unusualLockFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, words);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(SeasonLock::FileName));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(SeasonLock::FileName)));
    } else {
        TestFiles::write(path, kind == QLatin1String("garbled") ? QByteArray("\x01\x02 not a lock")
                                                                : QByteArray());
        if (kind == QLatin1String("unreadable")) {
            if (geteuid() == 0)
                QSKIP("root reads every file");
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
    }
    try {
        SeasonLock lock(dir.path());
        QVERIFY2(words.isEmpty(), "the lock should have been refused");
        QVERIFY(lock.isHeld());
    } catch (const KelvaroError &e) {
        QVERIFY2(!words.isEmpty() && e.message().contains(words), qPrintable(e.message()));
        QVERIFY(!e.message().contains(QStringLiteral("process 0")));
    }
}

QTEST_GUILESS_MAIN(tst_SeasonLock)
#include "tst_seasonlock.moc"
