#include "store/KelvaroError.h"
#include "store/SeasonLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_SeasonLock : public QObject
{
    Q_OBJECT
private slots:
    void secondRunIsRefused();
    void staleLockIsTakenOver();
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
        QVERIFY2(e.message().contains(QStringLiteral("already open on the season")), qPrintable(e.message()));
    }
}

void tst_SeasonLock::staleLockIsTakenOver()
{
    QTemporaryDir dir;
    // A lock written by a process that no longer runs (no process can have this number).
    const qint64 deadPid = 2147483647;
    QFile file(QDir(dir.path()).filePath(QString::fromLatin1(SeasonLock::FileName)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(deadPid) + "\nkelvaro98\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    file.close();
    SeasonLock lock(dir.path());
    QVERIFY(lock.isHeld());
}

QTEST_GUILESS_MAIN(tst_SeasonLock)
#include "tst_seasonlock.moc"
