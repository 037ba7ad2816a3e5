/*
 * Puts a season into a place or state that cannot be used normally, then works it through the real
 * main window and its forms, and in part through the store functions directly. ClosedSeason makes
 * the season and takes two snapshots, the bytes of its files and the data read by SQL, which a
 * test compares before and after the failed attempts. MessageCatcher collects the message boxes,
 * so the tests check both their number and their words. The read-only and small-disk tests skip
 * themselves where such a place cannot be set up.
 */
#include "FaultyPlaces.h"
#include "support/EntryFormTyping.h"
#include "support/OldSeason.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "reports/ReportEngine.h"
#include "store/KelvaroError.h"
#include "store/NewSeason.h"
#include "store/SeasonBackup.h"
#include "store/SeasonLock.h"
#include "store/SeasonProgress.h"
#include "store/SeasonUpgrade.h"
#include "store/ShippedData.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using FaultyPlaces::ReadOnly;
using FaultyPlaces::SmallDisk;

namespace {

// A season in a folder of its own, closed as after a clean exit (no connection, so no -wal or
// -shm file). Game 1 of week 1 is Buffalo at Miami.
class ClosedSeason
{
public:
    ClosedSeason(const QString &folder, const QVector<League::Team> &teams) : m_folder(folder)
    {
        // The schedule is changed through the connection that create() hands to the callback, so
        // no second one is opened here. At least two teams are needed, and every scheduled row of
        // week 1 gets the same pair.
        NewSeason::create(folder, teams, ShippedData::path(QStringLiteral("reports")),
                          [&](const LeagueDatabase &db) {
                              db.run(QStringLiteral("UPDATE Schedule SET Away = '%1', Home = '%2' "
                                                    "WHERE Week = 1")
                                         .arg(teams.at(0).name, teams.at(1).name));
                          });
    }
    QString file(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    QString folder() const { return m_folder; }
    QString database() const { return file(QStringLiteral("kv98.mdb")); }

    // Every file of the folder and its bytes; SQLite's own -wal and -shm files aside, whose
    // content shows in data() instead.
    QMap<QString, QByteArray> files() const
    {
        // Keyed by name, so two snapshots compare equal whatever order the folder was listed in,
        // and a file added or removed shows as well as a changed one.
        QMap<QString, QByteArray> all;
        for (const QString &name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden)) {
            if (!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm")) &&
                name !=
                    QLatin1String(SeasonLock::FileName)) // the running program's, not the season's
                all.insert(name, TestFiles::read(file(name)));
        }
        return all;
    }
    // What the windows write, read through a connection of its own.
    QString data() const
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly,
                                file(QStringLiteral("kv98.mdb")));
        // One string in three parts. A team with 1 win, 0 losses, 21 points and 1 cover gives
        // "1/0/21/1". In SQL, joining with NULL gives NULL: a row with a NULL column drops out of
        // its list, and an empty teaminfo or Schedule makes the whole result an empty string.
        QSqlQuery q = db.prepare(QStringLiteral(
            "SELECT (SELECT group_concat(wins || '/' || losses || '/' || pointsfor || '/' || "
            "coveredytd, ' ') FROM teaminfo) || ' | ' || (SELECT COUNT(*) FROM scores) || ' | ' || "
            "(SELECT group_concat(Away || '-' || Home, ' ') FROM Schedule)"));
        LeagueDatabase::exec(q, QStringLiteral("reading the season"));
        return q.next() ? q.value(0).toString() : QString();
    }

private:
    QString m_folder;
};

} // namespace

// Seasons that cannot be written, a full disk, a damaged file and a file of another program:
// each met with one clear message, nothing half-written, and the application going on.
class tst_SeasonFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readOnly_data();
    void readOnly();
    void readOnlyWithPendingChanges();
    void fullDisk();
    void damagedDatabase();
    void foreignFile_data();
    void foreignFile();
    void oldSeasonInAReadOnlyFolder();

private:
    void openFrame(const QString &folder);
    void command(const char *name);
    QWidget *window(const char *name) const;

    // One folder for all the tests of the run, so each test, and each data row, must use a
    // subfolder name of its own.
    QTemporaryDir m_dir;
    Main_frm *m_frame = nullptr;
    WindowTest::MessageCatcher m_messages;
};

void tst_SeasonFaults::init()
{
    // The catcher is shared by all the tests, and they compare total counts, such as 1 and then 2
    // in fullDisk(). They rely on the list beginning empty here.
    m_messages.start(true);
}

void tst_SeasonFaults::cleanup()
{
    WindowTest::closeEverything();
}

// A failed check in here returns from this helper alone; the test is marked as failed but its own
// statements go on.
void tst_SeasonFaults::openFrame(const QString &folder)
{
    m_frame = new Main_frm(folder);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
}

// The name is the object name of an action that must exist, as the result is used unchecked. The
// short wait runs the event loop, so that work queued by the action is done before the caller
// looks for windows or messages.
void tst_SeasonFaults::command(const char *name)
{
    m_frame->findChild<QAction *>(QString::fromLatin1(name))->trigger();
    QTest::qWait(20);
}

// Null when no such window is found, which is how the tests see that a form refused to open.
QWidget *tst_SeasonFaults::window(const char *name) const
{
    return Windows::find(QString::fromLatin1(name));
}

// In both messages %1 is the season folder, filled in by readOnly().
void tst_SeasonFaults::readOnly_data()
{
    QTest::addColumn<bool>("wholeFolder");
    QTest::addColumn<QString>("message");
    QTest::newRow("season folder") << true
                                   << "The season folder \"%1\" is read-only, so the "
                                      "season in it can be read but not changed.";
    QTest::newRow("database file") << false
                                   << "The season database \"%1/kv98.mdb\" is read-only, "
                                      "so it can be read but not changed.";
}

// Reports still run; the forms that change the season refuse to open, saying why.
void tst_SeasonFaults::readOnly()
{
    QFETCH(bool, wholeFolder);
    QFETCH(QString, message);
    // The row's tag names the folder, so the two rows do not meet in one season.
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    ClosedSeason season(folder, TestSeason::smallLeague());
    const auto files = season.files();
    const QString data = season.data();
    // Comes after the season is created and both snapshots are taken, since creating it has to
    // write. The object stays in scope until the test ends, so the closing comparisons also run
    // against the read-only place.
    ReadOnly readOnly(wholeFolder ? folder : season.file(QStringLiteral("kv98.mdb")));
    if (!readOnly.problem().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no read-only place: %1").arg(readOnly.problem())));

    const Report report =
        ReportEngine::produce(season.folder(), QStringLiteral("Power.rpt"), QString());
    QCOMPARE(report.table.rows.size(), 4);
    openFrame(folder);
    command("scores");
    // Opening the frame and showing a report are silent; the messages counted further down come
    // from the two refused forms.
    QCOMPARE(m_messages.texts(), QStringList());
    QVERIFY(m_frame->findChild<QWidget *>(QStringLiteral("ReportViewer")));

    command("ES");
    QVERIFY2(!window("Statistics_Entry"), qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
    command("Schedule");
    QVERIFY(!window("Schedule_input"));
    // Two copies of the same text, one for the entry form and one for the schedule form.
    QCOMPARE(m_messages.texts(), QStringList(2, message.arg(folder)));
    QVERIFY(m_frame->isVisible());
    QCOMPARE(season.files(), files);
    QCOMPARE(season.data(), data);
}

// A copy of a season taken while changes still waited in its -wal file, in a read-only folder:
// they cannot be folded in, so reading is refused rather than showing the season without them.
void tst_SeasonFaults::readOnlyWithPendingChanges()
{
    const QString folder = m_dir.filePath(QStringLiteral("copy"));
    QVERIFY(QDir().mkpath(folder));
    ClosedSeason season(m_dir.filePath(QStringLiteral("pending")), TestSeason::smallLeague());
    {
        // This connection has to stay open during the copying. When the last connection to a
        // database closes, SQLite folds the -wal file into it and deletes it, and there would be
        // nothing pending to copy.
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, season.database());
        // Turns off SQLite's automatic checkpoint, so the update below stays in the -wal file.
        db.run(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        db.run(QStringLiteral("UPDATE teaminfo SET wins = 1 WHERE teamname = 'Miami'"));
        // The -shm file is not among those copied. SQLite needs one to read a -wal file and would
        // have to create it, which the read-only folder prevents.
        for (const QString &name : {QStringLiteral("kv98.mdb"), QStringLiteral("kv98.mdb-wal"),
                                    QStringLiteral("GTL.kv"), QStringLiteral("Scores.rpt")})
            QVERIFY(QFile::copy(season.file(name), folder + QLatin1Char('/') + name));
    }
    ReadOnly readOnly(folder);
    if (!readOnly.problem().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no read-only place: %1").arg(readOnly.problem())));
    openFrame(folder);
    // The season is already closed, so this command adds no second message and opens no report.
    command("scores");
    // Said as the frame opens on the season, which it then leaves closed.
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY2(
        m_messages.shown.first().text.endsWith(
            QStringLiteral("The season database \"%1/kv98.mdb\" cannot be read in its "
                           "read-only folder: changes to it still wait in \"%1/kv98.mdb-wal\", "
                           "which can be folded in only where the folder can be written. Copy "
                           "the season folder to such a place.")
                .arg(folder)),
        qPrintable(m_messages.shown.first().text));
    QVERIFY(!m_frame->findChild<QWidget *>(QStringLiteral("ReportViewer")));
}

// The disk fills while the forms are open: posting and saving say so and store nothing; once
// space is freed the same box score posts.
void tst_SeasonFaults::fullDisk()
{
    const QString folder = m_dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    // The disk has to be there before the season is created, so that the season's files lie on it.
    SmallDisk disk(folder, 1024);
    if (!disk.problem().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no small disk: %1").arg(disk.problem())));
    ClosedSeason season(folder, TestSeason::smallLeague());
    openFrame(folder);
    command("ES");
    QVERIFY(window("Statistics_Entry"));
    command("Schedule");
    QWidget *schedule = window("Schedule_input");
    QVERIFY(schedule);
    // Taken with both forms open and before the filler is written, so the snapshots hold neither
    // the filler nor any effect of the failed writes.
    const auto files = season.files();
    const QString data = season.data();
    disk.fill(QStringLiteral("filler"));

    EntryFormTyping::saveBoxScore(window("Statistics_Entry"), validBoxScore());
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY2(m_messages.shown.first().text.startsWith(
                 QStringLiteral("The game Buffalo at Miami was not posted; "
                                "nothing was changed.")) &&
                 m_messages.shown.first().text.contains(QStringLiteral("the disk is full")),
             qPrintable(m_messages.shown.first().text));
    // This window follows a successful posting, as the end of the test shows; its absence means
    // that the posting stopped.
    QVERIFY(!window("Spread_Coverage"));

    // The second failure comes from another form: a changed team in the schedule, then its save
    // button.
    WindowTest::scheduleBox(schedule, 0)->setEditText(QStringLiteral("Green Bay"));
    QTest::mouseClick(schedule->findChild<QPushButton *>(QStringLiteral("SSCommand3")),
                      Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 2);
    QVERIFY2(m_messages.shown.last().text.contains(QStringLiteral("the disk is full")),
             qPrintable(m_messages.shown.last().text));

    disk.fill(QStringLiteral("filler")); // what the failed writes gave back
    // The same full disk met by the store and report functions directly. With no window in
    // between, the failure has to arrive as a KelvaroError.
    QVERIFY_THROWS_EXCEPTION(KelvaroError, SeasonProgress::write({1, 2}, folder));
    QVERIFY_THROWS_EXCEPTION(
        KelvaroError,
        ReportEngine::writeFile("<p>Power</p>", season.file(QStringLiteral("Power.html")), folder));
    QVERIFY_THROWS_EXCEPTION(
        KelvaroError,
        SeasonBackup::backUpWeek(
            LeagueDatabase({}, LeagueDatabase::Mode::ReadOnly, season.database()), 1));
    // The failed backup must not leave a partial copy. The list is also empty if the folder was
    // never made.
    QCOMPARE(QDir(season.file(QStringLiteral("backups"))).entryList(QDir::Files), QStringList());
    auto now = season.files();
    // The filler was written after the snapshot, so it is taken out before the comparison.
    now.remove(QStringLiteral("filler"));
    QCOMPARE(now, files);
    QCOMPARE(season.data(), data);

    QVERIFY(QFile::remove(season.file(QStringLiteral("filler"))));
    // Nothing is typed again: the form must have kept the box score through the failure, so
    // pressing its button once more is enough.
    QTest::mouseClick(
        window("Statistics_Entry")->findChild<QPushButton *>(QStringLiteral("SSCommand1")),
        Qt::LeftButton);
    QVERIFY(window("Spread_Coverage"));
    // Still the two earlier failures; the posting that succeeds shows no box.
    QCOMPARE(m_messages.shown.size(), 2);
}

// The pages of the away team's series table, in the middle of the file, overwritten: posting
// its game says the season is damaged and stores nothing, and no backup is made of it.
void tst_SeasonFaults::damagedDatabase()
{
    const QVector<League::Team> teams = TestSeason::league(1999);
    ClosedSeason season(m_dir.filePath(QStringLiteral("damaged")), teams);
    qint64 page = 0;
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, season.database());
        // Made while the database is still sound. Its two files must be the only ones in the
        // backup folder at the end.
        SeasonBackup::backUpWeek(db, 1);
        // The series table bears the team's name, and rootpage is the number of its first page,
        // counted from 1.
        QSqlQuery q =
            db.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
        q.addBindValue(teams.at(0).name);
        LeagueDatabase::exec(q, QStringLiteral("finding the series table"));
        QVERIFY(q.next());
        page = q.value(0).toLongLong();
    }
    QFile file(season.file(QStringLiteral("kv98.mdb")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Page 1 holds the file header and the schema, and damage there would stop the season from
    // opening at all. The second condition keeps the write inside the file, so that it does not
    // grow.
    QVERIFY(page > 1 && page * 4096 < file.size());
    // Takes pages of 4096 bytes. For page 5 the write starts at 4 * 4096 + 8 = 16392 and its 4088
    // bytes end at 20480, exactly where page 6 begins. The first 8 bytes of the page stay as they
    // were.
    file.seek((page - 1) * 4096 + 8);
    file.write(QByteArray(4096 - 8, char(0x5a)));
    file.close();
    // Readable even after the damage, because data() reads teaminfo, scores and Schedule and not
    // the series table.
    const QString data = season.data();

    openFrame(season.folder());
    command("ES");
    QVERIFY(window("Statistics_Entry"));
    EntryFormTyping::saveBoxScore(window("Statistics_Entry"), validBoxScore());
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY2(m_messages.shown.first().text.startsWith(
                 QStringLiteral("The game %1 at %2 was not posted; nothing "
                                "was changed.")
                     .arg(teams.at(0).name, teams.at(1).name)) &&
                 m_messages.shown.first().text.contains(
                     QStringLiteral("the season database is damaged")),
             qPrintable(m_messages.shown.first().text));
    QVERIFY(!window("Spread_Coverage"));
    // The entry form stays open after the refusal.
    QVERIFY(window("Statistics_Entry"));
    QCOMPARE(season.data(), data);

    // Written as try and catch because the words of the error are checked as well as its type.
    try {
        SeasonBackup::backUpWeek(
            LeagueDatabase({}, LeagueDatabase::Mode::ReadOnly, season.database()), 2);
        QFAIL("a damaged season was backed up");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("is damaged")),
                 qPrintable(error.message()));
    }
    // entryList() sorts by name, so the .kv file comes before the .mdb file. Nothing for week 2
    // may appear.
    QCOMPARE(QDir(season.file(QStringLiteral("backups"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("kv98-week-1.kv"), QStringLiteral("kv98-week-1.mdb")}));
}

void tst_SeasonFaults::foreignFile_data()
{
    QTest::addColumn<bool>("sqlite");
    QTest::newRow("another program's SQLite file") << true;
    QTest::newRow("a text file") << false;
}

// Not a season: said so, and the file is left exactly as it was.
void tst_SeasonFaults::foreignFile()
{
    QFETCH(bool, sqlite);
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/kv98.mdb");
    if (sqlite) {
        TestSeason::writeForeignDatabase(path);
    } else {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // 200 lines of 20 bytes make 4000 bytes. SQLite accepts an empty file as an empty
        // database, and its header takes 100 bytes, so the text is long enough to be refused for
        // its content and not its length.
        text.write(QByteArray("Buffalo,Miami,21,20\n").repeated(200));
    }
    // With a cursor file and a report beside it, the folder resembles a season in all but the
    // database.
    SeasonProgress::write({1, 1}, folder);
    QVERIFY(QFile::copy(ShippedData::path(QStringLiteral("reports/Scores.rpt")),
                        folder + QStringLiteral("/Scores.rpt")));
    QDir dir(folder);
    // Listed before the frame opens, so a file that the attempts create and leave behind shows up
    // in the last comparison.
    const QStringList names = dir.entryList(QDir::Files);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    const QString message = QStringLiteral("\"%1\" is not a Kelvaro 98 season database").arg(path);
    openFrame(folder);
    command("ES");
    QVERIFY(!window("Statistics_Entry"));
    command("Schedule");
    QVERIFY(!window("Schedule_input"));
    command("scores");
    QVERIFY(!m_frame->findChild<QWidget *>(QStringLiteral("ReportViewer")));
    QCOMPARE(m_messages.shown.size(), 1); // as the frame opens on it; it stays closed
    for (const QString &shown : m_messages.texts())
        QVERIFY2(shown.contains(message), qPrintable(shown));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(dir.entryList(QDir::Files), names);
}

// A season of the earlier format that cannot be written is not upgraded: the frame says why as
// it opens, and the file stays as it was.
void tst_SeasonFaults::oldSeasonInAReadOnlyFolder()
{
    const QString folder = m_dir.filePath(QStringLiteral("old"));
    OldSeason::create(folder);
    const QByteArray bytes = TestFiles::read(folder + QStringLiteral("/kv98.mdb"));
    // After the season is created and its bytes are read, since making it needs a folder that can
    // be written.
    ReadOnly readOnly(folder);
    if (!readOnly.problem().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no read-only place: %1").arg(readOnly.problem())));
    openFrame(folder);
    // The message may come after the window is already active, so this retries while events are
    // processed, up to Qt's time limit, instead of checking once.
    QTRY_COMPARE(m_messages.shown.size(), 1);
    const QString text = m_messages.shown.first().text;
    QVERIFY2(text.contains(QStringLiteral("was made by an earlier version of Kelvaro 98 and has "
                                          "to be upgraded once before use")) &&
                 text.contains(QStringLiteral("read-only")) &&
                 text.endsWith(QStringLiteral("The season was left as it was.")),
             qPrintable(text));
    QCOMPARE(TestFiles::read(folder + QStringLiteral("/kv98.mdb")), bytes);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/backups")));
}

// QTEST_MAIN would construct the QApplication first; main() is written out so that
// takePrivateMounts() can come before it.
int main(int argc, char *argv[])
{
    FaultyPlaces::takePrivateMounts(); // before the first thread
    QApplication app(argc, argv);
    tst_SeasonFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seasonfaults.moc"
