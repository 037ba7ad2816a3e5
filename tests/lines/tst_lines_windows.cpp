#include "support/BoxScoreFixture.h"
#include "support/FrameFixture.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "entry/GamePosting.h"
#include "entry/WeeklyCycle.h"
#include "entry/ui/Spread_Coverage.h"
#include "lines/GameLines.h"
#include "lines/ui/This_Weeks_Lines.h"
#include "reports/ui/ReportRunner.h"
#include "reports/ui/ReportViewer.h"
#include "schedule/ui/Typed_Lines.h"
#include "store/OpenSeason.h"
#include "store/SeasonProgress.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <memory>

using WindowTest::child;

// The windows of the lines: the spread question answered from the line, and the week's lines
// typed as a sportsbook shows them.
class tst_LinesWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void spreadDialogDefaultsToTheSideTheLineSays_data();
    void spreadDialogDefaultsToTheSideTheLineSays();
    void weeksLinesRefuseBadValuesNamingTheGame();
    void weeksLinesKeepWhatIsTyped();
    void storedLinesReachTheOpenWindows_data();
    void storedLinesReachTheOpenWindows();

private:
    This_Weeks_Lines *openLines();

    WindowTest::MessageCatcher m_messages;
    std::unique_ptr<TestSeason> m_season;
    Main_frm *m_frame = nullptr;
};

void tst_LinesWindows::init()
{
    WindowTest::openWeekOne(m_messages, m_season, m_frame);
}

void tst_LinesWindows::cleanup()
{
    WindowTest::closeEverything();
    m_season.reset();
}

void tst_LinesWindows::spreadDialogDefaultsToTheSideTheLineSays_data()
{
    QTest::addColumn<int>("awayScore");
    QTest::addColumn<int>("homeScore");
    QTest::addColumn<QVariant>("spread");
    QTest::addColumn<QString>("gameText");
    QTest::addColumn<QString>("pressed"); // the button the line chooses
    QTest::addColumn<QString>("covered"); // the team whose coveredytd rises, or "Push"
    QTest::newRow("the favourite covers")
        << 17 << 21 << QVariant(3.5)
        << QStringLiteral("Buffalo 17 at Miami 21 \u2014 line Miami \u22123.5") << "SSCommand2"
        << "Miami";
    QTest::newRow("the favourite wins without covering")
        << 17 << 20 << QVariant(3.5)
        << QStringLiteral("Buffalo 17 at Miami 20 \u2014 line Miami \u22123.5") << "SSCommand1"
        << "Buffalo";
    QTest::newRow("a push on the number")
        << 17 << 20 << QVariant(3.0)
        << QStringLiteral("Buffalo 17 at Miami 20 \u2014 line Miami \u22123") << "SSCommand3"
        << "Push";
    QTest::newRow("the away favourite covers")
        << 24 << 20 << QVariant(-1.5)
        << QStringLiteral("Buffalo 24 at Miami 20 \u2014 line Buffalo \u22121.5") << "SSCommand1"
        << "Buffalo";
    QTest::newRow("without a line")
        << 17 << 21 << QVariant() << QStringLiteral("Buffalo 17 at Miami 21 \u2014 no line") << ""
        << "Buffalo";
}

void tst_LinesWindows::spreadDialogDefaultsToTheSideTheLineSays()
{
    QFETCH(int, awayScore);
    QFETCH(int, homeScore);
    QFETCH(QVariant, spread);
    QFETCH(QString, gameText);
    QFETCH(QString, pressed);
    QFETCH(QString, covered);
    QHash<QString, QString> box = validBoxScore();
    box.insert(QStringLiteral("AwayScore"), QString::number(awayScore));
    box.insert(QStringLiteral("HomeScores"), QString::number(homeScore));
    GamePosting::post(m_season->db(), 1, 1,
                      BoxScore::read(box, QStringLiteral("Buffalo"), QStringLiteral("Miami")).game);
    if (spread.isValid())
        m_season->exec(
            QStringLiteral(
                "INSERT INTO lines (week, away, home, spread) VALUES (1, 'Buffalo', 'Miami', ?)"),
            {spread});

    OpenSeason &season = m_frame->season();
    const auto cycle = std::make_shared<WeeklyCycle>(season);
    cycle->askAgain(*SeasonLedger::find(m_season->db(), 1, 1, QStringLiteral("Buffalo"),
                                        QStringLiteral("Miami")));
    auto *dialog = Windows::show<Spread_Coverage>(cycle);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(child<QLabel>(dialog, "GameLine")->text(), gameText);
    // Without a line nothing is chosen: the focus, and with it Enter, is on the first button.
    const QString expected = pressed.isEmpty() ? QStringLiteral("SSCommand1") : pressed;
    QStringList defaults;
    for (const char *name : {"SSCommand1", "SSCommand2", "SSCommand3"}) {
        if (child<QPushButton>(dialog, name)->isDefault())
            defaults << QString::fromLatin1(name);
    }
    QCOMPARE(defaults, QStringList{expected});
    auto *focused = qobject_cast<QPushButton *>(dialog->focusWidget());
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), expected);

    QTest::keyClick(focused, Qt::Key_Return);
    QTRY_VERIFY(!Windows::open<Spread_Coverage>());
    if (covered == QLatin1String("Push")) {
        QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("pushytd")), 1);
        QCOMPARE(m_season->team(QStringLiteral("Miami"), QStringLiteral("pushytd")), 1);
    } else {
        const QString other =
            covered == QLatin1String("Miami") ? QStringLiteral("Buffalo") : QStringLiteral("Miami");
        QCOMPARE(m_season->team(covered, QStringLiteral("coveredytd")), 1);
        QCOMPARE(m_season->team(other, QStringLiteral("dncoverytd")), 1);
    }
}

This_Weeks_Lines *tst_LinesWindows::openLines()
{
    m_frame->findChild<QAction *>(QStringLiteral("WeeksLines"))->trigger();
    return Windows::open<This_Weeks_Lines>();
}

void tst_LinesWindows::weeksLinesRefuseBadValuesNamingTheGame()
{
    QCOMPARE(m_frame->findChild<QAction *>(QStringLiteral("ImportLines"))->text(),
             QStringLiteral("Import Lines\u2026"));
    This_Weeks_Lines *lines = openLines();
    QVERIFY(lines);
    WindowTest::typeInto(child<QLineEdit>(lines, "Points1"), QStringLiteral("3"));
    WindowTest::typeInto(child<QLineEdit>(lines, "Points2"), QStringLiteral("3.7"));
    m_messages.start(true);
    QTest::mouseClick(child<QPushButton>(lines, "SaveLines"), Qt::LeftButton);
    QCOMPARE(
        m_messages.texts(),
        QStringList{QStringLiteral(
            "Green Bay at St. Louis: the points \"3.7\" are not in halves (such as 3 or 3.5).")});
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM lines")).toInt(),
             0); // not even the good one

    WindowTest::typeInto(child<QLineEdit>(lines, "Points2"), QStringLiteral("2"));
    WindowTest::typeInto(child<QLineEdit>(lines, "Total1"), QStringLiteral("130"));
    m_messages.start(true);
    QTest::mouseClick(child<QPushButton>(lines, "SaveLines"), Qt::LeftButton);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral(
                                     "Buffalo at Miami: the total \"130\" is outside 10 to 120.")});
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM lines")).toInt(), 0);
}

void tst_LinesWindows::weeksLinesKeepWhatIsTyped()
{
    This_Weeks_Lines *lines = openLines();
    child<QComboBox>(lines, "Favourite1")->setCurrentIndex(0); // Buffalo, the away team
    WindowTest::typeInto(child<QLineEdit>(lines, "Points1"), QStringLiteral("6.5"));
    WindowTest::typeInto(child<QLineEdit>(lines, "Total1"), QStringLiteral("44.5"));
    QTest::mouseClick(child<QPushButton>(lines, "SaveLines"), Qt::LeftButton);
    QVERIFY(m_messages.shown.isEmpty());
    const auto saved =
        GameLines::find(m_season->db(), 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    QVERIFY(saved);
    QCOMPARE(saved->spread, std::optional<double>(-6.5));
    QCOMPARE(saved->total, std::optional<double>(44.5));
    QCOMPARE(saved->source, GameLines::typed());
    QVERIFY(!saved->changed.isEmpty());
    // The game left empty gets no row.
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM lines")).toInt(), 1);

    lines->close();
    QTRY_VERIFY(!Windows::open<This_Weeks_Lines>());
    lines = openLines();
    QCOMPARE(child<QComboBox>(lines, "Favourite1")->currentText(), QStringLiteral("Buffalo"));
    QCOMPARE(child<QLineEdit>(lines, "Points1")->text(), QStringLiteral("6.5"));
    QCOMPARE(child<QLineEdit>(lines, "Total1")->text(), QStringLiteral("44.5"));
}

void tst_LinesWindows::storedLinesReachTheOpenWindows_data()
{
    QTest::addColumn<QString>("how"); // "typed" in the week's lines, or "imported" from a file
    QTest::newRow("typed") << "typed";
    QTest::newRow("imported") << "imported";
}

// Two games' lines stored at once are one change for the other windows: an open report shows
// them without being run again.
void tst_LinesWindows::storedLinesReachTheOpenWindows()
{
    QFETCH(QString, how);
    GamePosting::post(
        m_season->db(), 1, 1,
        BoxScore::read(validBoxScore(), QStringLiteral("Buffalo"), QStringLiteral("Miami")).game);
    const QString reportFile = QStringLiteral("Model_Record.rpt");
    ReportRunner runner(m_frame->season());
    runner.setParentWindow(Windows::hostWindow());
    runner.setReportFileName(reportFile);
    runner.setAction(1);
    auto *report = qobject_cast<ReportViewer *>(
        Windows::find(QStringLiteral("ReportViewer Model_Record.rpt")));
    QVERIFY(report);
    const QString noLine = QStringLiteral("No posted game has a market line yet.");
    QVERIFY(report->view()->toPlainText().contains(noLine));

    QSignalSpy changed(&m_frame->season(), &OpenSeason::linesChanged);
    if (how == QLatin1String("typed")) {
        This_Weeks_Lines *lines = openLines();
        WindowTest::typeInto(child<QLineEdit>(lines, "Points1"), QStringLiteral("3"));
        WindowTest::typeInto(child<QLineEdit>(lines, "Points2"), QStringLiteral("2.5"));
        QTest::mouseClick(child<QPushButton>(lines, "SaveLines"), Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        QTest::mouseClick(child<QPushButton>(lines, "SaveLines"), Qt::LeftButton);
        QCOMPARE(changed.size(), 1); // nothing left to save
    } else {
        const QString file = m_season->filePath(QStringLiteral("lines.csv"));
        TestFiles::write(file, "season,game_type,week,away_team,home_team,spread_line,total_line\n"
                               "1999,REG,1,BUF,MIA,3,40\n1999,REG,1,GB,STL,-2.5,44\n");
        Typed_Lines::importFile(m_frame->season(), file);
        QCOMPARE(changed.size(), 1);
    }
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM lines")).toInt(), 2);
    QVERIFY(m_messages.shown.isEmpty());
    QTRY_VERIFY2(!report->view()->toPlainText().contains(noLine),
                 qPrintable(report->view()->toPlainText()));
}

QTEST_MAIN(tst_LinesWindows)
#include "tst_lines_windows.moc"
