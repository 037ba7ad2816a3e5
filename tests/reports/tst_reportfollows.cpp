/*
 * Opens report windows in the main frame over a season in week one, changes the season under them
 * and checks what the windows then show. A test writes its change to the database, directly or
 * through the weekly cycle or a window, and the open season announces it; the viewer then starts
 * its FollowTimer and sends producedAgain once the new text is in place. Order matters inside a
 * test: the starting state is written before the report opens, the spy is attached after that, and
 * the database is changed before the notification goes out. Season and frame are set up afresh for
 * every test and data row.
 */
#include "support/BoxScoreFixture.h"
#include "support/FrameFixture.h"
#include "support/TestBets.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "bets/BetBook.h"
#include "bets/ui/My_Bets.h"
#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/WeeklyCycle.h"
#include "matchups/ui/Team_Matchups.h"
#include "reports/ui/ReportRunner.h"
#include "reports/ui/ReportViewer.h"
#include "store/OpenSeason.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <memory>
#include <optional>
#include <tuple>

// An open report window follows the season's changes: produced again once they stop coming,
// not while it is hidden, at the user's place, and with one box for a run that fails.
class tst_ReportFollows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsEachChange_data();
    void followsEachChange();
    void hiddenWindowWaitsToBeShown_data();
    void hiddenWindowWaitsToBeShown();
    void keepsTheScrollPositionAndZoom_data();
    void keepsTheScrollPositionAndZoom();
    void failureShowsOneBoxAndTriesAgain();
    void changeLeftPendingWhenTheSeasonClosesShowsNothing();
    void matchupSheetFollowsTheCursorToTheNextWeek();

private:
    ReportViewer *openReport(const QString &file);
    void postBuffaloAtMiami() const;
    SeasonLedger::PostedGame postedBuffaloAtMiami() const;
    // Posts Buffalo at Miami through the weekly cycle, as the entry form does.
    std::shared_ptr<WeeklyCycle> postThroughTheCycle();
    // The viewer's own timer, found by object name. Active means a new run is due; inactive means
    // nothing is waiting, which is how the tests tell "not yet" from "not at all".
    QTimer *followTimer(ReportViewer *viewer) const
    {
        return viewer->findChild<QTimer *>(QStringLiteral("FollowTimer"));
    }

    // Collects the message boxes the program would show, so that a test can count them and read
    // their texts.
    WindowTest::MessageCatcher m_messages;
    std::unique_ptr<TestSeason> m_season;
    Main_frm *m_frame = nullptr;
};

void tst_ReportFollows::init()
{
    WindowTest::openWeekOne(m_messages, m_season, m_frame);
}

// Runs after every data row, also after a failed one. The windows are closed first, while the
// season they were opened on still exists.
void tst_ReportFollows::cleanup()
{
    WindowTest::closeEverything();
    m_season.reset();
}

// Runs a report as the program does and gives back its window, or null when there is none or it
// was not exposed in time. Callers check the result before they use it.
ReportViewer *tst_ReportFollows::openReport(const QString &file)
{
    ReportRunner runner(m_frame->season());
    runner.setParentWindow(Windows::hostWindow());
    runner.setReportFileName(file);
    runner.setAction(1);
    // The window is looked up by its name, "ReportViewer " and the file, straight after the run,
    // so the run has to open it before setAction() returns.
    auto *viewer =
        qobject_cast<ReportViewer *>(Windows::find(QStringLiteral("ReportViewer ") + file));
    if (viewer && !QTest::qWaitForWindowExposed(viewer))
        return nullptr;
    return viewer;
}

// Writes the game through the database alone. No open season is involved, so a test that wants an
// open window to follow the posting sends notifyGameChanged() itself.
void tst_ReportFollows::postBuffaloAtMiami() const
{
    GamePosting::post(
        m_season->db(), 1, 1,
        BoxScore::read(validBoxScore(), QStringLiteral("Buffalo"), QStringLiteral("Miami")).game);
}

SeasonLedger::PostedGame tst_ReportFollows::postedBuffaloAtMiami() const
{
    // The lookup takes the same week, game and teams that postBuffaloAtMiami() writes, so the two
    // must be changed together.
    const auto posted = SeasonLedger::find(m_season->db(), 1, 1, QStringLiteral("Buffalo"),
                                           QStringLiteral("Miami"));
    // QVERIFY leaves with a bare return and so cannot stand in a function that returns a value. A
    // missing posting is a mistake in the test's own preparation, and qFatal ends the run there.
    if (!posted)
        qFatal("Buffalo at Miami is not posted");
    return *posted;
}

// Gives the cycle back so that the caller can answer the question the posting leaves open; a
// caller that needs only the posting drops it.
std::shared_ptr<WeeklyCycle> tst_ReportFollows::postThroughTheCycle()
{
    auto cycle = std::make_shared<WeeklyCycle>(m_frame->season());
    cycle->load();
    // The callback supplies the game the cycle is to post. It returns an optional, and here it
    // always holds a game.
    cycle->PostGame([] {
        return std::optional(
            BoxScore::read(validBoxScore(), QStringLiteral("Buffalo"), QStringLiteral("Miami"))
                .game);
    });
    return cycle;
}

void tst_ReportFollows::followsEachChange_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("postedBefore"); // Buffalo at Miami, not answered
    QTest::newRow("a posting") << "posted"
                               << "Scores.rpt" << false;
    QTest::newRow("a posting and its answer") << "posted and answered"
                                              << "Scores.rpt" << false;
    QTest::newRow("a removal") << "removed"
                               << "Scores.rpt" << true;
    QTest::newRow("an answer given later") << "answered"
                                           << "ATS_Totals.rpt" << true;
    QTest::newRow("a bet") << "bet added"
                           << "Bet_Record.rpt" << true;
    QTest::newRow("a bet deleted in My Bets") << "bet deleted"
                                              << "Bet_Record.rpt" << true;
    QTest::newRow("the cursor on a new week") << "cursor moved"
                                              << "Prediction.rpt" << false;
}

// However many signals one change of the season sends, the report is produced again once,
// after the change, and not while its caller waits.
void tst_ReportFollows::followsEachChange()
{
    QFETCH(QString, cause);
    QFETCH(QString, report);
    QFETCH(bool, postedBefore);
    // Both preparations come before the report is opened, so that the text taken as "before"
    // already holds them and only the change under test can alter it.
    if (postedBefore)
        postBuffaloAtMiami();
    if (cause == QLatin1String("bet deleted"))
        BetBook::add(m_season->db(), TestBets::onBuffaloAtMiami(3, 25));
    ReportViewer *viewer = openReport(report);
    QVERIFY(viewer);
    const QString before = viewer->view()->toPlainText();
    // Attached once the window is open, so it counts only the runs that the change below brings
    // about.
    QSignalSpy produced(viewer, &ReportViewer::producedAgain);

    OpenSeason &season = m_frame->season();
    if (cause == QLatin1String("posted")) {
        postThroughTheCycle();
    } else if (cause == QLatin1String("posted and answered")) {
        // Two changes in a row, a posting and its answer, which must still end in one run.
        postThroughTheCycle()->answer(SpreadCounters::Answer::AwayCovered);
    } else if (cause == QLatin1String("removed")) {
        GamePosting::remove(m_season->db(), postedBuffaloAtMiami());
        season.notifyGameChanged(1, 1);
    } else if (cause == QLatin1String("answered")) {
        WeeklyCycle cycle(season);
        // A new cycle knows nothing of the earlier posting, so the game is put to it again before
        // the answer is given.
        cycle.askAgain(postedBuffaloAtMiami());
        cycle.answer(SpreadCounters::Answer::AwayCovered);
    } else if (cause == QLatin1String("bet added")) {
        BetBook::add(m_season->db(), TestBets::onBuffaloAtMiami(3, 25));
        season.notifyBetsChanged();
    } else if (cause == QLatin1String("bet deleted")) {
        // Through the bets' own window, its question answered Yes.
        auto *bets = Windows::show<My_Bets>(season);
        bets->findChild<QTableWidget *>(QStringLiteral("BetsList"))->selectRow(0);
        // From here the catcher answers questions with Yes; without that the deletion would not go
        // through.
        m_messages.start(true);
        QTest::mouseClick(bets->findChild<QPushButton *>(QStringLiteral("DeleteBet")),
                          Qt::LeftButton);
        QCOMPARE(m_messages.shown.size(), 1); // the question
        QVERIFY(BetBook::read(m_season->db()).isEmpty());
        // Starting the catcher again also empties its list. The check after the branches expects
        // no message, and the question would otherwise still be counted.
        m_messages.start(false);
    } else {
        // The last branch takes whatever cause is not named above; among the data rows that is
        // only "cursor moved".
        m_season->setCursor(2, 1);
        season.notifyCursorMoved();
    }
    QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
    // Checked before any waiting: the calls that made the change have returned, and the report
    // must not have been produced inside them.
    QCOMPARE(produced.size(), 0);
    QCOMPARE(viewer->view()->toPlainText(), before);

    // QTRY_COMPARE runs the event loop while it waits, which is what lets the timer fire.
    QTRY_COMPARE(produced.size(), 1);
    QVERIFY2(viewer->view()->toPlainText() != before, qPrintable(before));
    QVERIFY(!followTimer(viewer)->isActive()); // nothing more waits
    QCOMPARE(produced.size(), 1);
    QVERIFY(m_messages.shown.isEmpty());
    // What a fresh run of the report shows.
    const QString followed = viewer->view()->toPlainText();
    // The same report is run by hand as a reference: following a change must leave the same text
    // as asking for the report anew.
    openReport(report);
    QCOMPARE(viewer->view()->toPlainText(), followed);
}

void tst_ReportFollows::hiddenWindowWaitsToBeShown_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("its sub-window hidden") << "hidden";
    QTest::newRow("its sub-window minimised") << "minimised";
    QTest::newRow("the frame minimised") << "frame minimised";
}

void tst_ReportFollows::hiddenWindowWaitsToBeShown()
{
    QFETCH(QString, how);
    ReportViewer *viewer = openReport(QStringLiteral("Scores.rpt"));
    QVERIFY(viewer);
    // The viewer sits inside an MDI sub-window, and it is that parent which is hidden, minimised
    // or resized.
    auto *sub = qobject_cast<QMdiSubWindow *>(viewer->parentWidget());
    QVERIFY(sub);
    if (how == QLatin1String("hidden"))
        sub->hide();
    else if (how == QLatin1String("minimised"))
        sub->showMinimized();
    else
        m_frame->showMinimized();
    const QString before = viewer->view()->toPlainText();
    QSignalSpy produced(viewer, &ReportViewer::producedAgain);

    postBuffaloAtMiami();
    m_frame->season().notifyGameChanged(1, 1);
    QVERIFY(!followTimer(viewer)->isActive()); // nothing is due while it is out of sight
    QCOMPARE(produced.size(), 0);
    QCOMPARE(viewer->view()->toPlainText(), before);

    // The window comes back the way it went. For a hidden or minimised sub-window showNormal() is
    // enough, while a minimised frame is restored and activated.
    if (how == QLatin1String("frame minimised")) {
        m_frame->showNormal();
        m_frame->activateWindow();
    } else {
        sub->showNormal();
    }
    // No second notification is sent: the change made while the window was out of sight must have
    // been remembered, and showing the window is what produces it.
    QTRY_COMPARE(produced.size(), 1);
    QVERIFY(viewer->view()->toPlainText().contains(QStringLiteral("Buffalo")));
    QVERIFY(viewer->view()->toPlainText() != before);
}

void tst_ReportFollows::keepsTheScrollPositionAndZoom_data()
{
    QTest::addColumn<bool>("shorter"); // the report the change leaves is shorter than the shown
    QTest::newRow("the report grows") << false;
    QTest::newRow("the report shrinks") << true;
}

void tst_ReportFollows::keepsTheScrollPositionAndZoom()
{
    QFETCH(bool, shorter);
    postBuffaloAtMiami();
    ReportViewer *viewer = openReport(QStringLiteral("Scores.rpt"));
    QVERIFY(viewer);
    QAction *zoomIn = viewer->findChild<QAction *>(QStringLiteral("ZoomIn"));
    // A larger font and a small sub-window give this short report something to scroll.
    for (int step = 0; step < 6; ++step)
        zoomIn->trigger();
    viewer->parentWidget()->resize(260, 180);
    QScrollBar *bar = viewer->view()->verticalScrollBar();
    // The scroll range settles only after the resize has been laid out, hence the wait. More than
    // 20 leaves room for a place that is neither the top nor the end.
    QTRY_VERIFY2(bar->maximum() > 20, qPrintable(QString::number(bar->maximum())));
    // A report that shrinks is left at its very end, a place the new text can no longer reach. One
    // that grows is left halfway: with a maximum of 100 the place is 50.
    const int place = shorter ? bar->maximum() : bar->maximum() / 2;
    bar->setValue(place);
    const QFont zoom = viewer->view()->font();
    // The text cursor on Buffalo at Miami's row: the game a new bet is offered for.
    QTextCursor onGame = viewer->view()->document()->find(QStringLiteral("Buffalo"));
    QVERIFY(!onGame.isNull());
    // find() returns the match as a selection; clearing it leaves a plain cursor on the same row.
    onGame.clearSelection();
    viewer->view()->setTextCursor(onGame);
    // Set a second time because moving the text cursor can scroll the view to it.
    bar->setValue(place);
    const std::optional<GameOffer::Game> offered = viewer->offeredGame();
    QVERIFY(offered && offered->away == QLatin1String("Buffalo"));
    QSignalSpy produced(viewer, &ReportViewer::producedAgain);

    if (shorter) {
        GamePosting::remove(m_season->db(), postedBuffaloAtMiami());
    } else {
        GamePosting::post(m_season->db(), 1, 2,
                          BoxScore::read(validBoxScore(), QStringLiteral("Green Bay"),
                                         QStringLiteral("St. Louis"))
                              .game);
    }
    m_frame->season().notifyGameChanged(1, 1);
    QTRY_COMPARE(produced.size(), 1);
    QCOMPARE(viewer->view()->font(), zoom);
    // The widget and its document each hold a font. Both are compared, since a newly filled
    // document could fall back to an unzoomed one.
    QCOMPARE(viewer->view()->document()->defaultFont(), zoom);
    if (shorter) {
        QVERIFY(bar->maximum() < place);
        // The old place now lies past the end, so the view stops at the new end: from place 120
        // with a new maximum of 60 it shows 60.
        QCOMPARE(bar->value(), bar->maximum());
    } else {
        QVERIFY(bar->maximum() > place);
        // The place is kept in pixels and not as a share of the length: at 50 of 100 it stays 50
        // when the maximum becomes 160.
        QCOMPARE(bar->value(), place);
        const std::optional<GameOffer::Game> still = viewer->offeredGame();
        QVERIFY(still);
        // The text cursor must still be on the same game after the text was replaced, or a new bet
        // would be offered for another one.
        QCOMPARE(std::tuple(still->week, still->away, still->home),
                 std::tuple(offered->week, offered->away, offered->home));
    }
}

// The season's report file goes: the first change that cannot be followed says so once, the
// figures shown stay and say they are old; once the file is back the next change is followed.
void tst_ReportFollows::failureShowsOneBoxAndTriesAgain()
{
    ReportViewer *viewer = openReport(QStringLiteral("Scores.rpt"));
    QVERIFY(viewer);
    const QString before = viewer->view()->toPlainText();
    const QString file = m_season->filePath(QStringLiteral("Scores.rpt"));
    // Kept in memory so that the very same definition can be put back further down.
    const QByteArray definition = TestFiles::read(file);
    QVERIFY(QFile::remove(file));
    auto *note = viewer->findChild<QLabel *>(QStringLiteral("StaleNote"));
    QVERIFY(note && note->isHidden());
    QSignalSpy produced(viewer, &ReportViewer::producedAgain);

    postBuffaloAtMiami();
    for (int change = 0; change < 3; ++change) {
        m_frame->season().notifyGameChanged(1, 1);
        QVERIFY(followTimer(viewer)->isActive());
        // A failed run sends no producedAgain, so the timer going from active to inactive is the
        // sign that the attempt has been made.
        QTRY_VERIFY(!followTimer(viewer)->isActive());
        // The count covers all rounds so far: the first failure adds the one box, and the second
        // and third add none although each is tried.
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown.constFirst().text.contains(
                     QStringLiteral("\"Scores.rpt\" was not found")),
                 qPrintable(m_messages.shown.constFirst().text));
        QVERIFY(note->isVisible());
        QVERIFY2(note->text().contains(QStringLiteral("\"Scores.rpt\" was not found")),
                 qPrintable(note->text()));
        QCOMPARE(viewer->view()->toPlainText(), before);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Scores"));
    }
    QCOMPARE(produced.size(), 0);

    TestFiles::write(file, definition);
    // Putting the file back announces nothing by itself; it takes this next change to start a run.
    m_frame->season().notifyGameChanged(1, 1);
    QTRY_COMPARE(produced.size(), 1);
    QVERIFY(note->isHidden());
    QVERIFY(viewer->view()->toPlainText() != before);
    QCOMPARE(m_messages.shown.size(), 1);
}

// The frame closes the season's windows before it lets the season go; a change still waiting
// then is not produced against no season.
void tst_ReportFollows::changeLeftPendingWhenTheSeasonClosesShowsNothing()
{
    // A QPointer turns null when the window is deleted, which is what the test waits for; a plain
    // pointer would be left dangling.
    const QPointer<ReportViewer> viewer = openReport(QStringLiteral("Scores.rpt"));
    QVERIFY(viewer);
    postBuffaloAtMiami();
    m_frame->season().notifyGameChanged(1, 1);
    QVERIFY(followTimer(viewer)->isActive());
    m_frame->findChild<QAction *>(QStringLiteral("CloseSeason"))->trigger();
    QVERIFY(!m_frame->season().isOpen());
    // Waited for, since the window may be deleted only once the event loop runs again.
    QTRY_VERIFY(viewer.isNull());
    QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
}

// The sheet's games are built for the cursor's week: produced again, they are the games of the
// week the cursor moved to, not last week's under this week's lines.
void tst_ReportFollows::matchupSheetFollowsTheCursorToTheNextWeek()
{
    m_season->setGame(2, 1, QStringLiteral("Green Bay"), QStringLiteral("Buffalo"));
    m_frame->findChild<QAction *>(QStringLiteral("Matchups"))->trigger();
    const QPointer<QWidget> wait = Windows::open<Team_Matchups>();
    QVERIFY(wait);
    // Restarts the waiting window's timer with no delay, so that its work begins at the next pass
    // of the event loop.
    wait->findChild<QTimer *>(QStringLiteral("Timer1"))->start(0);
    const QString name = QStringLiteral("ReportViewer Kv_match_analysis.rpt");
    // Waits for the sheet or for a message, so that a failure to build it ends the wait early; the
    // check on the sheet below then decides.
    QTRY_VERIFY2(Windows::find(name) || !m_messages.shown.isEmpty(),
                 qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
    auto *sheet = qobject_cast<ReportViewer *>(Windows::find(name));
    QVERIFY(sheet);
    const QString weekOne = QStringLiteral("Buffalo at Miami");
    QVERIFY(sheet->view()->toPlainText().contains(weekOne));
    QSignalSpy produced(sheet, &ReportViewer::producedAgain);

    m_season->setCursor(2, 1);
    m_frame->season().notifyCursorMoved();
    QTRY_COMPARE(produced.size(), 1);
    QVERIFY(sheet->view()->toPlainText().contains(QStringLiteral("Green Bay at Buffalo")));
    QVERIFY(!sheet->view()->toPlainText().contains(weekOne));
    QVERIFY(m_messages.shown.isEmpty());

    // The second move cannot be followed. It has to give one message and the stale note, while
    // week 2's games stay on the sheet.
    m_season->setCursor(3, 1); // a week without games
    m_frame->season().notifyCursorMoved();
    QTRY_COMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.constFirst().text,
             QStringLiteral("No games are scheduled for week 3."));
    QVERIFY(sheet->findChild<QLabel *>(QStringLiteral("StaleNote"))->isVisible());
    QVERIFY(sheet->view()->toPlainText().contains(QStringLiteral("Green Bay at Buffalo")));
}

// QTEST_MAIN creates the QApplication that these widgets need. The moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_ReportFollows)
#include "tst_reportfollows.moc"
