#include "ReportFixture.h"
#include "app/Main_frm.h"
#include "bets/BetBook.h"
#include "matchups/MatchupBuilder.h"
#include "reports/ui/ReportRunner.h"
#include "reports/ui/ReportViewer.h"
#include "store/OpenSeason.h"
#include "store/ShippedData.h"
#include "support/WindowTest.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QDir>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <cstdlib>

// Every shipped report opened in the main frame at its first size, over a league of today's team
// names and season-sized figures: a column heading may wrap between its words, never inside one,
// and the tables fit the window's width.
class tst_ReportHeadings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fitsItsFirstSize_data();
    void fitsItsFirstSize();
    void hintFollowsReportAndZoom_data();
    void hintFollowsReportAndZoom();

private:
    std::unique_ptr<TestSeason> m_season;
    Main_frm *m_frame = nullptr;
};

namespace {

QList<QTextTable *> tablesOf(QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables << table;
        tables << tablesOf(child);
    }
    return tables;
}

// The heading as laid out, lines joined by '|', when a line ends inside a word; else empty.
QString brokenInsideAWord(const QTextTableCell &cell)
{
    QStringList lines;
    bool inside = false;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        const QString text = block.text();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
            const int next = line.textStart() + line.textLength();
            if (i + 1 < layout->lineCount() && !text.at(next - 1).isSpace())
                inside = true;
        }
    }
    return inside ? lines.join(QLatin1Char('|')) : QString();
}

// What reads badly in the viewer at its present size: headings broken inside a word, and a
// table wider than the window.
QString misfits(const ReportViewer &viewer)
{
    QTextDocument *document = viewer.view()->document();
    document->size(); // lays the whole document out
    QStringList found;
    const QList<QTextTable *> tables = tablesOf(document->rootFrame());
    if (tables.isEmpty())
        found << QStringLiteral("no table");
    for (QTextTable *table : tables) {
        for (int column = 0; column < table->columns(); ++column) {
            const QString lines = brokenInsideAWord(table->cellAt(0, column));
            if (!lines.isEmpty())
                found << lines;
        }
    }
    if (const int sideways = viewer.view()->horizontalScrollBar()->maximum())
        found << QStringLiteral("scrolls %1 px sideways").arg(sideways);
    return found.join(QStringLiteral(", "));
}

// The headings, each with its line count, of the tables of `viewer` that lay out on more lines
// than one at its present size; empty when every heading is on one line.
QString wrappedHeadings(const ReportViewer &viewer)
{
    QTextDocument *document = viewer.view()->document();
    document->size(); // lays the whole document out
    QStringList found;
    for (QTextTable *table : tablesOf(document->rootFrame())) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextBlock heading = table->cellAt(0, column).firstCursorPosition().block();
            if (heading.layout()->lineCount() > 1)
                found << QStringLiteral("%1 (%2 lines)")
                             .arg(heading.text())
                             .arg(heading.layout()->lineCount());
        }
    }
    return found.join(QStringLiteral(", "));
}

QStringList reportFiles()
{
    return QDir(ShippedData::path(QStringLiteral("reports"))).entryList({QStringLiteral("*.rpt")});
}

} // namespace

void tst_ReportHeadings::initTestCase()
{
    m_season = std::make_unique<TestSeason>(TestSeason::league(2023));
    fillFixtureSeason(*m_season);
    // A whole season's totals, and the longest team names in the scores and this week's games.
    m_season->exec(QStringLiteral(
        "UPDATE teaminfo SET totalgamesplayed = totalgamesplayed * 8, wins = wins * 8, "
        "losses = losses * 8, ties = ties * 8, pointsfor = pointsfor * 8, "
        "pointsagainst = pointsagainst * 8, offrushes = offrushes * 8, "
        "offrushingyards = offrushingyards * 8, defrushes = defrushes * 8, "
        "defrushingyards = defrushingyards * 8, completions = completions * 8, "
        "attempts = attempts * 8, passing = passing * 8, sacksyardslost = sacksyardslost * 8, "
        "passingattemptsagainst = passingattemptsagainst * 8, passingagainst = passingagainst * 8, "
        "coveredytd = coveredytd * 8, dncoverytd = dncoverytd * 8, pushytd = pushytd * 8"));
    m_season->exec(
        QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, homescore) "
                       "VALUES (2, 'San Francisco', 38, 'Philadelphia', 35)"));
    m_season->setGame(3, 1, QStringLiteral("San Francisco"), QStringLiteral("Philadelphia"));
    // A market line for every game, so that the reports of our lines against it have rows.
    m_season->exec(
        QStringLiteral("INSERT INTO lines (week, away, home, spread, total, source) "
                       "SELECT Week, Teamaway, Teamhome, -3.5, 44.5, 'typed' FROM scores "
                       "UNION SELECT 3, 'San Francisco', 'Philadelphia', 2.5, 47.5, 'typed'"));
    // A bet, so that the bettor's record has rows, at a book with a long name.
    Bet::Wager bet;
    bet.week = 3;
    bet.away = QStringLiteral("San Francisco");
    bet.home = QStringLiteral("Philadelphia");
    bet.number = -2.5;
    bet.stake = 110;
    bet.book = QStringLiteral("Westgate SuperBook Las Vegas");
    BetBook::add(m_season->db(), bet);
    QCOMPARE(MatchupBuilder::build(m_season->path()).games, 2);
    m_frame = new Main_frm(m_season->path());
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

void tst_ReportHeadings::cleanupTestCase()
{
    WindowTest::closeEverything();
    m_season.reset();
}

void tst_ReportHeadings::fitsItsFirstSize_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = reportFiles();
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void tst_ReportHeadings::fitsItsFirstSize()
{
    QFETCH(QString, file);
    ReportRunner *engine = m_frame->reportRunner();
    engine->setParentWindow(m_frame);
    engine->setReportFileName(file);
    engine->setAction(1);
    auto *viewer =
        qobject_cast<ReportViewer *>(Windows::find(QStringLiteral("ReportViewer ") + file));
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    auto *sub = qobject_cast<QMdiSubWindow *>(viewer->parentWidget());
    QVERIFY(sub);
    QVERIFY2(misfits(*viewer).isEmpty(), qPrintable(misfits(*viewer)));
    sub->showMaximized();
    QVERIFY2(misfits(*viewer).isEmpty(), qPrintable(misfits(*viewer)));
    sub->showNormal(); // the next report opens beside it, not maximised over it
}

// The window's size hint is the narrowest width, to 8 px, at which its headings are each on one
// line, for the report and zoom shown now: after Zoom In or Out and after another report is shown
// in it, as when it opened.
void tst_ReportHeadings::hintFollowsReportAndZoom_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("zoom");           // steps in (above 0) or out
    QTest::addColumn<QString>("shownFirst"); // the report the window opened with, when another
    const QStringList files = reportFiles();
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        for (const int zoom : {0, 3, -2})
            QTest::addRow("%s zoom %d", qPrintable(file), zoom) << file << zoom << QString();
    }
    QTest::newRow("Power after Scores") << "Power.rpt" << 0 << "Scores.rpt";
    QTest::newRow("Scores after Passing, zoomed") << "Scores.rpt" << 2 << "Passing.rpt";
}

void tst_ReportHeadings::hintFollowsReportAndZoom()
{
    QFETCH(QString, file);
    QFETCH(int, zoom);
    QFETCH(QString, shownFirst);
    const auto produced = [this](const QString &name) {
        return ReportEngine::produce(m_season->path(), name, QString());
    };
    OpenSeason none; // told only where a file was saved
    ReportViewer viewer(none, produced(shownFirst.isEmpty() ? file : shownFirst));
    // The hint leaves room for the scroll bar; kept on, the page is as wide at any length.
    viewer.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    const int opened = viewer.sizeHint().width(); // taken as the frame takes it on opening
    if (!shownFirst.isEmpty())
        viewer.showReport(produced(file));
    QAction *step = viewer.findChild<QAction *>(zoom > 0 ? QStringLiteral("ZoomIn")
                                                         : QStringLiteral("ZoomOut"));
    QVERIFY(step);
    for (int i = 0; i < std::abs(zoom); ++i)
        step->trigger();
    const int hinted = viewer.sizeHint().width();
    if (zoom != 0 && shownFirst.isEmpty())
        QVERIFY2(
            zoom > 0 ? hinted > opened : hinted < opened,
            qPrintable(QStringLiteral("%1 px after zooming, %2 before").arg(hinted).arg(opened)));
    viewer.resize(hinted, 400);
    QVERIFY2(wrappedHeadings(viewer).isEmpty(), qPrintable(wrappedHeadings(viewer)));
    viewer.resize(hinted - 9, 400);
    QVERIFY2(!wrappedHeadings(viewer).isEmpty(),
             qPrintable(QStringLiteral("every heading on one line at %1 px").arg(hinted - 9)));
}

QTEST_MAIN(tst_ReportHeadings)
#include "tst_reportheadings.moc"
