#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/OpenSeason.h"
#include "store/SchemaCheck.h"
#include "store/SeasonBackup.h"
#include "store/SeasonLock.h"
#include "store/SeasonProgress.h"
#include "store/ShippedData.h"
#include "support/OldSeason.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QSqlQuery>

#include <sys/stat.h>
#include <unistd.h>

// What is checked of a season's files before they are opened.
class tst_SeasonOpen : public QObject
{
    Q_OBJECT
private slots:
    void checkWritesNoFile(); // first: the expected layout is made at the process's first check
    void notARegularFile_data();
    void notARegularFile();
    void folderWithoutPermission_data();
    void folderWithoutPermission();
    void layoutChecked_data();
    void layoutChecked();
    void theDatabasesCursorWins_data();
    void theDatabasesCursorWins();
    void aSeasonMadeBeforeTakesItsFilesCursor_data();
    void aSeasonMadeBeforeTakesItsFilesCursor();
};

// The layout a season is checked against is made without a scratch season on disk, which cost
// every opening a dozen syncs: with the temporary folder a file, in which nothing can be made
// even by root, the check still passes, and no file appears in the season's folder, the
// temporary folder's or the working one.
void tst_SeasonOpen::checkWritesNoFile()
{
    TestSeason season;
    QTemporaryDir scratch;
    const QString notAFolder = QDir(scratch.path()).filePath(QStringLiteral("not-a-folder"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(scratch.path()));
    const auto files = [](const QString &folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList seasonFiles = files(season.path());
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    QString failure;
    try {
        SchemaCheck::verifySeason(season.db());
    } catch (const KelvaroError &e) {
        failure = e.message();
    }
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    QVERIFY(QDir::setCurrent(working));
    QCOMPARE(failure, QString());
    QCOMPARE(files(scratch.path()), QStringList{QStringLiteral("not-a-folder")});
    QCOMPARE(QFileInfo(notAFolder).size(), 0);
    QCOMPARE(files(season.path()), seasonFiles);
}

void tst_SeasonOpen::notARegularFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");
    for (const char *file : {LeagueDatabase::FileName, SeasonProgress::FileName}) {
        QTest::addRow("%s as a pipe", file) << file << "fifo"
                                            << "is not a regular file";
        QTest::addRow("%s as a folder", file) << file << "folder"
                                              << "is a folder";
        QTest::addRow("%s as a link to a device", file) << file << "device"
                                                        << "is not a regular file";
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
            LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, season.databasePath());
        else
            SeasonProgress::read(season.path());
        QFAIL("the file should have been refused");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(words) && e.message().contains(file),
                 qPrintable(e.message()));
    }
}

void tst_SeasonOpen::folderWithoutPermission_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("denied"); // else kv98.mdb and GTL.kv are missing
    QTest::addColumn<QString>("words");
    for (const char *reader : {"open", "database", "progress"}) {
        QTest::addRow("%s, folder closed", reader)
            << reader << true << "cannot be read: the folder \"%1\" does not let this user in";
        QTest::addRow("%s, files missing", reader) << reader << false << "%1";
    }
}

// A folder this user may not enter hides its files: they are not reported missing.
void tst_SeasonOpen::folderWithoutPermission()
{
    QFETCH(QString, reader);
    QFETCH(bool, denied);
    QFETCH(QString, words);
    if (denied && geteuid() == 0)
        QSKIP("root enters every folder");
    TestSeason season;
    const QString folder = season.path();
    if (denied) {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else {
        QVERIFY(QFile::remove(season.databasePath()));
        QVERIFY(QFile::remove(season.filePath(QString::fromLatin1(SeasonProgress::FileName))));
    }
    QString message;
    try {
        if (reader == QLatin1String("open"))
            OpenSeason().open(folder, QString());
        else if (reader == QLatin1String("database"))
            LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, season.databasePath());
        else
            SeasonProgress::read(folder);
    } catch (const KelvaroError &e) {
        message = e.message();
    }
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(message.contains(words.arg(folder)), qPrintable(message));
    QCOMPARE(message.contains(QLatin1String("not found")) ||
                 message.contains(QLatin1String("holds no")),
             !denied);
}

void tst_SeasonOpen::layoutChecked_data()
{
    QTest::addColumn<QStringList>("change"); // SQL run on a new season
    QTest::addColumn<QString>("words");      // of the refusal; empty when the season is sound
    QTest::newRow("new season") << QStringList() << QString();
    QTest::newRow("extra field") << QStringList{"ALTER TABLE teaminfo ADD COLUMN notes TEXT"}
                                 << QString();
    QTest::newRow("no pointsfor") << QStringList{"ALTER TABLE teaminfo DROP COLUMN pointsfor"}
                                  << "has no field \"pointsfor\" in the table \"teaminfo\"";
    QTest::newRow("no division counter")
        << QStringList{"ALTER TABLE teaminfo DROP COLUMN nfcwestties"}
        << "has no field \"nfcwestties\"";
    QTest::newRow("no game slot") << QStringList{"ALTER TABLE Schedule DROP COLUMN Home14"}
                                  << "has no field \"Home14\" in the table \"Schedule\"";
    QTest::newRow("no score log") << QStringList{"DROP TABLE scores"} << "has no table \"scores\"";
    QTest::newRow("no series table")
        << QStringList{"DROP TABLE \"Green Bay\""} << "has no table \"Green Bay\"";
    // SQLite finds a table whatever the case of its name's letters.
    QTest::newRow("team in capitals")
        << QStringList{"UPDATE teaminfo SET teamname = 'GREEN BAY' WHERE teamname = 'Green Bay'"}
        << QString();
    QTest::newRow("series wins as text")
        << QStringList{"DROP TABLE \"Green Bay\"",
                       "CREATE TABLE \"Green Bay\" (Opponent TEXT, Wins TEXT, Losses INTEGER, "
                       "Ties INTEGER)"}
        << "the field \"Wins\" of the table \"Green Bay\" is of the kind \"TEXT\"";
    QTest::newRow("score as text")
        << QStringList{"DROP TABLE scores", "CREATE TABLE scores (Week INTEGER, Teamaway TEXT, "
                                            "awayscore TEXT, Teamhome TEXT, homescore INTEGER)"}
        << "the field \"awayscore\" of the table \"scores\" is of the kind \"TEXT\" where "
           "\"INTEGER\" belongs";
}

void tst_SeasonOpen::layoutChecked()
{
    QFETCH(QStringList, change);
    QFETCH(QString, words);
    TestSeason season;
    for (const QString &sql : change)
        season.exec(sql);
    try {
        SchemaCheck::verifySeason(season.db());
        QVERIFY2(words.isEmpty(), "the season should have been refused");
    } catch (const KelvaroError &e) {
        QVERIFY2(!words.isEmpty() && e.message().contains(words), qPrintable(e.message()));
    }
}

namespace {

QVariant storedCursor(const QString &folder)
{
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, LeagueDatabase::pathIn(folder));
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Week || ',' || Game FROM progress"));
    return LeagueDatabase::firstRow(q, QStringLiteral("reading the cursor")) ? q.value(0)
                                                                             : QVariant();
}

} // namespace

void tst_SeasonOpen::theDatabasesCursorWins_data()
{
    QTest::addColumn<QString>("file"); // what GTL.kv is: bytes, "none", "pipe" or "folder"
    QTest::newRow("the same cursor") << "4\r\n3\r\n";
    QTest::newRow("another cursor") << "2\r\n9\r\n";
    QTest::newRow("missing") << "none";
    QTest::newRow("empty") << "";
    QTest::newRow("words") << "one\r\ntwo\r\n";
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
}

// A crash between the database's commit and the file's replace, or a file damaged since: the
// opening writes the file again from the database, and the season opens on the database's cursor.
void tst_SeasonOpen::theDatabasesCursorWins()
{
    QFETCH(QString, file);
    TestSeason season;
    season.setCursor(4, 3);
    const QString path = season.filePath(QString::fromLatin1(SeasonProgress::FileName));
    QVERIFY(QFile::remove(path));
    if (file == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (file == QLatin1String("folder"))
        QVERIFY(QDir(season.path()).mkdir(QString::fromLatin1(SeasonProgress::FileName)));
    else if (file != QLatin1String("none"))
        TestFiles::write(path, file.toLatin1());

    OpenSeason open;
    const QString notes = open.open(season.path(), QString());
    QCOMPARE(open.cursor(), (SeasonCursor{4, 3}));
    QCOMPARE(storedCursor(season.path()), QVariant(QStringLiteral("4,3")));
    if (file == QLatin1String("folder")) {
        // Nothing can replace a folder; the season opens all the same, and says so.
        QVERIFY2(notes.contains(QStringLiteral("cannot be written")), qPrintable(notes));
        QVERIFY(QFileInfo(path).isDir());
        return;
    }
    QCOMPARE(notes, QString());
    QCOMPARE(TestFiles::read(path), SeasonProgress::format({4, 3}));
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(QDir(season.path()).entryList({QStringLiteral("GTL.kv.*")}, QDir::Files),
             QStringList());
}

void tst_SeasonOpen::aSeasonMadeBeforeTakesItsFilesCursor_data()
{
    QTest::addColumn<QString>("how"); // "opened", "restored" (a backup of that format), "damaged"
    QTest::newRow("opened") << "opened";
    QTest::newRow("a backup restored") << "restored";
    QTest::newRow("its file unreadable") << "damaged";
}

// A season of an earlier format, or a backup of one put back, gains the table at its upgrade and
// the cursor of its own GTL.kv when opened; one whose file cannot be read opens without it, and
// reading the cursor says why.
void tst_SeasonOpen::aSeasonMadeBeforeTakesItsFilesCursor()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("old"));
    OldSeason::create(folder); // its GTL.kv: game 1 of week 2
    std::unique_ptr<TestSeason> today;
    if (how == QLatin1String("restored")) {
        today = std::make_unique<TestSeason>();
        today->setCursor(7, 5);
        const QString backups = today->filePath(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(backups));
        QVERIFY(QFile::copy(LeagueDatabase::pathIn(folder),
                            QDir(backups).filePath(QStringLiteral("kv98-week-1.mdb"))));
        QVERIFY(QFile::copy(SeasonProgress::pathIn(folder),
                            QDir(backups).filePath(QStringLiteral("kv98-week-1.kv"))));
        folder = today->path();
        const QVector<SeasonBackup::Backup> list = SeasonBackup::list(folder);
        QCOMPARE(list.size(), 1);
        SeasonBackup::restore(SeasonLock(folder), list.first());
    } else if (how == QLatin1String("damaged")) {
        TestFiles::write(SeasonProgress::pathIn(folder), "2\r\n");
    }
    OpenSeason open;
    QString notes;
    try {
        notes = open.open(folder, ShippedData::path(QStringLiteral("reports")));
    } catch (const KelvaroError &e) {
        QFAIL(qPrintable(e.message()));
    }
    QVERIFY2(notes.contains(QStringLiteral("to keep the season cursor with the games posted")),
             qPrintable(notes));
    if (how == QLatin1String("damaged")) {
        QCOMPARE(storedCursor(folder), QVariant());
        QVERIFY_THROWS_EXCEPTION(KelvaroError, open.cursor());
        return;
    }
    QCOMPARE(storedCursor(folder), QVariant(QStringLiteral("2,1")));
    QCOMPARE(open.cursor(), (SeasonCursor{2, 1}));
    QCOMPARE(TestFiles::read(SeasonProgress::pathIn(folder)), SeasonProgress::format({2, 1}));
}

QTEST_GUILESS_MAIN(tst_SeasonOpen)
#include "tst_seasonopen.moc"
