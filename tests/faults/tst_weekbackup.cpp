#include "support/EntryFormTyping.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "entry/GameAdvance.h"
#include "entry/ui/Spread_Coverage.h"
#include "entry/ui/Statistics_Entry.h"
#include "store/OpenSeason.h"
#include "store/SeasonBackup.h"
#include "store/SeasonProgress.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTest>

// The copy of the season taken when the advance moves on to a later week.
class tst_WeekBackup : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void advance_data();
    void advance();
    void failedBackupLetsTheAdvanceGoOn();
    void missedBackupMadeLater_data();
    void missedBackupMadeLater();
    void missedBackupThatFailsIsSaid_data();
    void missedBackupThatFailsIsSaid();
    void throughTheWindows_data();
    void throughTheWindows();
};

static QString backupOf(const TestSeason &season, int week)
{
    return season.filePath(QStringLiteral("backups/kv98-week-%1.mdb").arg(week));
}

// A file where the backup folder belongs: no copy can be made.
static void blockBackups(const TestSeason &season)
{
    QFile blocker(season.filePath(QStringLiteral("backups")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

static GameAdvance::Step advanceFrom(const TestSeason &season, int week, int game)
{
    season.setCursor(week, game);
    return GameAdvance::advance(season.db(), {qint16(week), qint16(game)});
}

void tst_WeekBackup::cleanup()
{
    WindowTest::closeEverything();
}

void tst_WeekBackup::advance_data()
{
    QTest::addColumn<int>("games"); // scheduled in weeks 3 and 4
    QTest::addColumn<int>("game");  // of week 3, just posted
    QTest::addColumn<bool>("backedUp");
    QTest::newRow("next game of the week") << 16 << 7 << false;
    QTest::newRow("after game 16") << 16 << 16 << true;
    QTest::newRow("next slot is no game") << 13 << 13 << true;
    QTest::newRow("after game 16, next week empty") << 0 << 16 << true;
}

void tst_WeekBackup::advance()
{
    QFETCH(int, games);
    QFETCH(int, game);
    QFETCH(bool, backedUp);
    TestSeason season;
    for (int g = 1; g <= games; ++g) {
        season.setGame(3, g, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
        season.setGame(4, g, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    }
    season.setGame(3, game, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.exec(QStringLiteral("UPDATE teaminfo SET wins = 7 WHERE teamname = 'Miami'"));

    const GameAdvance::Step step = advanceFrom(season, 3, game);
    QCOMPARE(step.backup.has_value(), backedUp);
    QCOMPARE(QFile::exists(season.filePath(QStringLiteral("backups"))), backedUp);
    if (!backedUp)
        return;
    QCOMPARE(step.backup->week, qint16(3));
    QCOMPARE(step.backup->failure, QString());
    QCOMPARE(step.backup->file, backupOf(season, 3));
    const LeagueDatabase copy({QStringLiteral("teaminfo")}, LeagueDatabase::Mode::ReadOnly,
                              step.backup->file);
    QSqlQuery q =
        copy.prepare(QStringLiteral("SELECT wins FROM teaminfo WHERE teamname = 'Miami'"));
    LeagueDatabase::exec(q, QStringLiteral("reading the copy"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 7);
}

void tst_WeekBackup::failedBackupLetsTheAdvanceGoOn()
{
    TestSeason season;
    season.setGame(3, 16, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.setGame(4, 1, QStringLiteral("Green Bay"), QStringLiteral("St. Louis"));
    blockBackups(season);
    const GameAdvance::Step step = advanceFrom(season, 3, 16);
    QCOMPARE(step.next.away, QStringLiteral("Green Bay"));
    QCOMPARE(SeasonProgress::read(season.path()), (SeasonCursor{4, 1}));
    QVERIFY(step.backup);
    QVERIFY2(step.backup->failure.contains(season.filePath(QStringLiteral("backups"))),
             qPrintable(step.backup->failure));
    QCOMPARE(step.backup->file, QString());
}

void tst_WeekBackup::missedBackupMadeLater_data()
{
    // "open" the season, the same with its database read-only ("open read-only"; its folder can
    // be written), or the entry form's "load"
    QTest::addColumn<QString>("by");
    QTest::addColumn<int>("game"); // of week 4, where the cursor stands
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<bool>("backedUp");
    for (const char *by : {"open", "load"}) {
        QTest::addRow("%s: cursor moved, no copy", by) << by << 1 << "" << true;
        QTest::addRow("%s: copy already made", by) << by << 1 << "copy" << false;
        QTest::addRow("%s: inside the week", by) << by << 5 << "" << false;
        QTest::addRow("%s: next week posted", by) << by << 1 << "posted" << false;
    }
    QTest::newRow("open read-only: cursor moved, no copy") << "open read-only" << 1 << "" << true;
}

// A run stopped after the advance past week 3 moved the cursor and before the week's copy: the
// next open, or the entry form before the next posting, makes it, with the week's end in it.
void tst_WeekBackup::missedBackupMadeLater()
{
    QFETCH(QString, by);
    QFETCH(int, game);
    QFETCH(QString, arrange);
    QFETCH(bool, backedUp);
    TestSeason season;
    season.setGame(4, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.exec(QStringLiteral("UPDATE teaminfo SET wins = 7 WHERE teamname = 'Miami'"));
    season.setCursor(4, game);
    if (arrange == QLatin1String("copy"))
        SeasonBackup::backUpWeek(season.db(), 3);
    const QByteArray before =
        arrange == QLatin1String("copy") ? TestFiles::read(backupOf(season, 3)) : QByteArray();
    if (arrange == QLatin1String("posted"))
        season.exec(QStringLiteral("INSERT INTO scores VALUES (4, 'Buffalo', 3, 'Miami', 7)"));

    QString said;
    if (by == QLatin1String("open")) {
        said = OpenSeason().open(season.path(), QString());
    } else if (by == QLatin1String("open read-only")) {
        const QFileDevice::Permissions was = QFile::permissions(season.databasePath());
        QVERIFY(QFile::setPermissions(season.databasePath(), QFileDevice::ReadOwner));
        said = OpenSeason().open(season.path(), QString());
        QVERIFY(QFile::setPermissions(season.databasePath(), was));
    } else {
        said = SeasonBackup::backUpMissedWeek(season.db());
    }
    QCOMPARE(QFile::exists(backupOf(season, 3)), backedUp || arrange == QLatin1String("copy"));
    QCOMPARE(QFile::exists(backupOf(season, 4)), false);
    if (!backedUp) {
        QCOMPARE(said, QString());
        if (!before.isEmpty())
            QCOMPARE(TestFiles::read(backupOf(season, 3)), before);
        return;
    }
    // The same words whichever way the copy is made.
    QCOMPARE(said, QStringLiteral("Week 3 had not been backed up; it was now, to %1.")
                       .arg(backupOf(season, 3)));
    const LeagueDatabase copy({QStringLiteral("teaminfo")}, LeagueDatabase::Mode::ReadOnly,
                              backupOf(season, 3));
    QSqlQuery q =
        copy.prepare(QStringLiteral("SELECT wins FROM teaminfo WHERE teamname = 'Miami'"));
    LeagueDatabase::exec(q, QStringLiteral("reading the copy"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 7);
    QCOMPARE(TestFiles::read(season.filePath(QStringLiteral("backups/kv98-week-3.kv"))),
             TestFiles::read(season.filePath(QString::fromLatin1(SeasonProgress::FileName))));
}

void tst_WeekBackup::missedBackupThatFailsIsSaid_data()
{
    QTest::addColumn<QString>("by"); // "open" the season, or the entry form's "load"
    QTest::newRow("open") << "open";
    QTest::newRow("load") << "load";
}

// The late copy cannot be made: the season opens all the same, and the words are the same
// whichever way it was tried.
void tst_WeekBackup::missedBackupThatFailsIsSaid()
{
    QFETCH(QString, by);
    TestSeason season;
    season.setGame(4, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.setCursor(4, 1);
    blockBackups(season);
    const QString said = by == QLatin1String("open") ? OpenSeason().open(season.path(), QString())
                                                     : SeasonBackup::backUpMissedWeek(season.db());
    QCOMPARE(said, QStringLiteral("The week before the cursor was not backed up: The backup "
                                  "folder \"%1/backups\" cannot be created.")
                       .arg(season.path()));
    QCOMPARE(SeasonProgress::read(season.db()), (SeasonCursor{4, 1}));
}

void tst_WeekBackup::throughTheWindows_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("status");
    QTest::newRow("backed up") << false << "Week 1 was backed up to %1/backups/kv98-week-1.mdb.";
    QTest::newRow("not backed up") << true
                                   << "Week 1 was not backed up: The backup folder "
                                      "\"%1/backups\" cannot be created.";
}

// The last game of week 1 posted and answered: the week's typing ends as usual, and the outcome
// of the copy is a status bar line, not a box.
void tst_WeekBackup::throughTheWindows()
{
    QFETCH(bool, blocked);
    QFETCH(QString, status);
    WindowTest::MessageCatcher messages;
    messages.start(true);
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    if (blocked)
        blockBackups(season);
    auto *frame = new Main_frm(season.path());
    frame->show();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    frame->findChild<QAction *>(QStringLiteral("ES"))->trigger();
    QTest::qWait(20);
    QWidget *form = Windows::find(QStringLiteral("Statistics_Entry"));
    QVERIFY(form);
    EntryFormTyping::saveBoxScore(form, validBoxScore());
    QWidget *dialog = Windows::find(QStringLiteral("Spread_Coverage"));
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SSCommand1")),
                      Qt::LeftButton);
    QTest::qWait(20);

    QCOMPARE(messages.texts(), QStringList{GameAdvance::finalGameMessage()});
    QVERIFY(!Windows::find(QStringLiteral("Statistics_Entry")));
    QCOMPARE(SeasonProgress::read(season.path()), (SeasonCursor{2, 1}));
    QCOMPARE(frame->statusBar()->currentMessage(), status.arg(season.path()));
    QCOMPARE(QFile::exists(backupOf(season, 1)), !blocked);
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("coveredytd")), 1);
}

QTEST_MAIN(tst_WeekBackup)
#include "tst_weekbackup.moc"
