#include "store/KelvaroError.h"
#include "store/SeasonProgress.h"
#include "store/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

class tst_SeasonProgress : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void writeReplacesTheWholeFile();
    void readsTheFileWritten();
    void linkIsNeverWrittenThrough();
    void overwriteInPlace_data();
    void overwriteInPlace();
    void awayFieldIndex_data();
    void awayFieldIndex();

private:
    QTemporaryDir *m_dir = nullptr;
};

void tst_SeasonProgress::init()
{
    m_dir = new QTemporaryDir;
}

void tst_SeasonProgress::cleanup()
{
    delete m_dir;
}

void tst_SeasonProgress::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("game");
    QTest::newRow("two lines") << QByteArray("3\r\n7\r\n") << 3 << 7;
    QTest::newRow("comma on one line") << QByteArray("3,7\r\n") << 3 << 7;
    QTest::newRow("blanks before") << QByteArray("  \r\n 3\r\n   7") << 3 << 7;
    QTest::newRow("blank separated") << QByteArray("3 7") << 3 << 7;
    QTest::newRow("bare LF") << QByteArray("12\n15\n") << 12 << 15;
    QTest::newRow("no final line end") << QByteArray("4\r\n1") << 4 << 1;
    QTest::newRow("game zero") << QByteArray("5\r\n0\r\n") << 5 << 0;
    QTest::newRow("negative") << QByteArray("-2\r\n-1\r\n") << -2 << -1;
    QTest::newRow("rest ignored") << QByteArray("3\r\n7\r\nanything else") << 3 << 7;
    QTest::newRow("16-bit edge") << QByteArray("32767\r\n-32768\r\n") << 32767 << -32768;
}

void tst_SeasonProgress::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, week);
    QFETCH(int, game);
    const SeasonCursor cursor = SeasonProgress::parse(bytes);
    QCOMPARE(int(cursor.week), week);
    QCOMPARE(int(cursor.game), game);
}

void tst_SeasonProgress::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("fewer than two numbers");
    QTest::newRow("one number") << QByteArray("3\r\n") << QStringLiteral("fewer than two numbers");
    QTest::newRow("letters") << QByteArray("3\r\nseven\r\n")
                             << QStringLiteral("\"seven\" where a whole number belongs");
    QTest::newRow("fraction") << QByteArray("3.5\r\n1\r\n") << QStringLiteral("\"3.5\"");
    QTest::newRow("too big") << QByteArray("40000\r\n1\r\n")
                             << QStringLiteral("40000, which is out of range");
}

void tst_SeasonProgress::refuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        SeasonProgress::parse(bytes, QStringLiteral("GTL.kv"));
        QFAIL("the bytes should be refused");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("GTL.kv")));
    }
}

void tst_SeasonProgress::writeReplacesTheWholeFile()
{
    {
        QFile file(m_dir->filePath(QStringLiteral("GTL.kv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1234\r\n5678\r\nlonger earlier content\r\n");
    }
    SeasonProgress::write({4, 1}, m_dir->path());
    QFile file(m_dir->filePath(QStringLiteral("GTL.kv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("4\r\n1\r\n"));
    QCOMPARE(SeasonProgress::format({3, 7}), QByteArray("3\x0d\x0a"
                                                        "7\x0d\x0a"));
    QCOMPARE(SeasonProgress::format({-1, 12}), QByteArray("-1\r\n12\r\n"));
}

void tst_SeasonProgress::readsTheFileWritten()
{
    QVERIFY_THROWS_EXCEPTION(KelvaroError, SeasonProgress::read(m_dir->path())); // no file yet
    {
        QFile file(m_dir->filePath(QStringLiteral("GTL.kv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2\r\n");
    }
    QVERIFY_THROWS_EXCEPTION(KelvaroError, SeasonProgress::read(m_dir->path()));
    SeasonProgress::write({3, 7}, m_dir->path());
    QCOMPARE(SeasonProgress::read(m_dir->path()), (SeasonCursor{3, 7}));
}

// A progress file that is a link is refused both ways; the file it points to is never changed.
void tst_SeasonProgress::linkIsNeverWrittenThrough()
{
    QTemporaryDir other;
    SeasonProgress::write({9, 2}, other.path());
    const QString target = QDir(other.path()).filePath(QStringLiteral("GTL.kv"));
    QVERIFY(QFile::link(target, m_dir->filePath(QStringLiteral("GTL.kv"))));
    for (const bool writing : {false, true}) {
        try {
            if (writing)
                SeasonProgress::write({1, 1}, m_dir->path());
            else
                SeasonProgress::read(m_dir->path());
            QFAIL("the link should be refused");
        } catch (const KelvaroError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("is a link to \"%1\"").arg(target)),
                     qPrintable(e.message()));
        }
    }
    QCOMPARE(SeasonProgress::read(other.path()), (SeasonCursor{9, 2}));
}

namespace {

ino_t inodeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

// The follow after each posting writes over the file itself; where that would change another
// name of the same file, or there is no file, a new file takes the name instead.
void tst_SeasonProgress::overwriteInPlace_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<bool>("secondName");
    QTest::addColumn<bool>("fifo"); // with no reader: opening it to write would wait for one
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("longer content is cut") << QByteArray("12\r\n15\r\n") << false << false << true;
    QTest::newRow("shorter content grows") << QByteArray("1\r\n") << false << false << true;
    QTest::newRow("a second name keeps the old content")
        << QByteArray("12\r\n15\r\n") << true << false << false;
    QTest::newRow("no file yet") << QByteArray() << false << false << false;
    QTest::newRow("a FIFO is replaced") << QByteArray() << false << true << false;
}

void tst_SeasonProgress::overwriteInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, secondName);
    QFETCH(bool, fifo);
    QFETCH(bool, inPlace);
    const QString path = m_dir->filePath(QStringLiteral("GTL.kv"));
    const QString other = m_dir->filePath(QStringLiteral("elsewhere"));
    if (!before.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    if (fifo)
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    if (secondName)
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) ==
                0);
    const ino_t was = inodeOf(path);
    WholeFile::overwriteUnsynced(path, SeasonProgress::format({13, 1}),
                                 QStringLiteral("The season progress file"));
    QCOMPARE(contentOf(path), QByteArray("13\r\n1\r\n"));
    QCOMPARE(inodeOf(path) == was, inPlace);
    if (secondName)
        QCOMPARE(contentOf(other), before);
}

void tst_SeasonProgress::awayFieldIndex_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("ordinal");
    QTest::newRow("game 1") << 1 << 1;
    QTest::newRow("game 7") << 7 << 13;
    QTest::newRow("game 15") << 15 << 29;
    QTest::newRow("game 0") << 0 << 1;
    QTest::newRow("negative") << -3 << 1;
}

void tst_SeasonProgress::awayFieldIndex()
{
    QFETCH(int, game);
    QFETCH(int, ordinal);
    QCOMPARE(int(AwayFieldIndex(qint16(game))), ordinal);
}

QTEST_GUILESS_MAIN(tst_SeasonProgress)
#include "tst_seasonprogress.moc"
