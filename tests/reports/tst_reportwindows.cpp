#include "ReportFixture.h"
#include "app/Main_frm.h"
#include "reports/ChartTextObject.h"
#include "reports/ui/ReportRunner.h"
#include "reports/ui/ReportViewer.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"
#include "widgets/Messages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QToolTip>

// The report list on the main frame's tool bar, "View Scores" and the report windows.
class tst_ReportWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listHoldsTheCatalogueUnderThePrompt();
    void arrowKeysRunOneReportPerStep();
    void cascadeLeavesRoomForTheColumns();
    void mousePickRunsTheReport();
    void typedTextAndProgramChangesRunNothing();
    void viewScores();
    void failingReportShowsOneMessageAndNoWindow();
    void viewerOffersPrintExportAndZoom();
    void printingToAFileStartsInTheSeasonFolder();
    void endlessStatementIsCancelled();
    void scoringChartNamesAPointUnderThePointer();
    void savingSuggestsTheSeasonFolderAndTellsWhere_data();
    void savingSuggestsTheSeasonFolderAndTellsWhere();

private:
    struct Run
    {
        QString file;
        QString title;
    };
    QComboBox *combo() const { return m_frame->findChild<QComboBox *>(QStringLiteral("Combo1")); }
    QStringList viewerCaptions() const;

    std::unique_ptr<TestSeason> m_season;
    Main_frm *m_frame = nullptr;
    QList<Run> m_runs;
    WindowTest::MessageCatcher m_messages;
};

void tst_ReportWindows::init()
{
    m_season = std::make_unique<TestSeason>();
    fillFixtureSeason(*m_season);
    m_runs.clear();
    m_messages.start(false);
    m_frame = new Main_frm(m_season->path());
    ReportRunner *engine = m_frame->reportRunner();
    connect(engine, &ReportRunner::runRequested, this, [this, engine] {
        QCOMPARE(engine->parentWindow(), m_frame);
        m_runs << Run{engine->reportFileName(), engine->windowTitle()};
    });
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

void tst_ReportWindows::cleanup()
{
    WindowTest::closeEverything();
    m_season.reset();
}

QStringList tst_ReportWindows::viewerCaptions() const
{
    QStringList captions;
    for (QMdiSubWindow *sub : m_frame->mdiArea()->subWindowList()) {
        if (auto *viewer = qobject_cast<ReportViewer *>(sub->widget()))
            captions << viewer->windowTitle();
    }
    return captions;
}

void tst_ReportWindows::listHoldsTheCatalogueUnderThePrompt()
{
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i)
        items << combo()->itemText(i);
    QCOMPARE(items, (QStringList{"Power Rankings", "Rushing", "Passing", "Yards Per Point",
                                 "Yards Per Play", "Take Away/Give Away", "Predictions", "Scoring",
                                 "Scores", "Model Record", "ATS & Totals", "Bet Record"}));
    QVERIFY(combo()->isEnabled());
    QCOMPARE(combo()->currentIndex(), -1);
    QCOMPARE(combo()->placeholderText(), QStringLiteral("Reports:"));
    QVERIFY(m_runs.isEmpty());
}

void tst_ReportWindows::arrowKeysRunOneReportPerStep()
{
    combo()->setFocus();
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(m_runs.size(), 4);
    QCOMPARE(m_runs.at(3).file, QStringLiteral("Yards_Per_Point.rpt"));
    QCOMPARE(m_runs.at(3).title, QStringLiteral("Yards per Point"));
    QCOMPARE(viewerCaptions(),
             (QStringList{"Power Rankings", "Rushing", "Passing", "Yards per Point"}));
    QCOMPARE(combo()->currentText(), QStringLiteral("Yards Per Point"));
    QVERIFY(m_messages.shown.isEmpty());
    // The newest report is the active window.
    QCOMPARE(m_frame->mdiArea()->activeSubWindow()->widget()->windowTitle(),
             QStringLiteral("Yards per Point"));
}

// Cascaded in a small frame, each report still shows its columns' headings each on one line.
void tst_ReportWindows::cascadeLeavesRoomForTheColumns()
{
    m_frame->resize(700, 500);
    combo()->setFocus();
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(combo(), Qt::Key_Down);
    QTRY_COMPARE(viewerCaptions().size(), 4);
    m_frame->findChild<QAction *>(QStringLiteral("Cascade"))->trigger();
    QTest::qWait(20);
    for (QMdiSubWindow *sub : m_frame->mdiArea()->subWindowList()) {
        auto *viewer = qobject_cast<ReportViewer *>(sub->widget());
        QVERIFY(viewer);
        QTextDocument *document = viewer->view()->document();
        document->size(); // laid out at the width shown
        const auto *table =
            qobject_cast<QTextTable *>(document->rootFrame()->childFrames().value(0));
        QVERIFY(table);
        for (int column = 0; column < table->columns(); ++column) {
            const QTextBlock heading = table->cellAt(0, column).firstCursorPosition().block();
            QVERIFY2(heading.layout()->lineCount() == 1,
                     qPrintable(viewer->windowTitle() + QStringLiteral(": ") + heading.text()));
        }
    }
}

void tst_ReportWindows::mousePickRunsTheReport()
{
    combo()->showPopup();
    QAbstractItemView *list = combo()->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex scoring = list->model()->index(7, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(scoring).center());
    QCOMPARE(m_runs.size(), 1);
    QCOMPARE(m_runs.constFirst().file, QStringLiteral("Scoring.rpt"));
    QCOMPARE(m_runs.constFirst().title, QStringLiteral("Scoring"));
    QCOMPARE(viewerCaptions(), QStringList{"Scoring"});
}

void tst_ReportWindows::typedTextAndProgramChangesRunNothing()
{
    combo()->setFocus();
    QTest::keyClicks(combo(), QStringLiteral("Scores"));
    QTest::keyClick(combo(), Qt::Key_Return);
    combo()->setCurrentIndex(8); // a program's own change of the list is no pick
    combo()->setCurrentIndex(-1);
    QVERIFY(m_runs.isEmpty());
    QVERIFY(viewerCaptions().isEmpty());
}

void tst_ReportWindows::viewScores()
{
    auto *scores = m_frame->findChild<QAction *>(QStringLiteral("scores"));
    QVERIFY(scores->isEnabled());
    scores->trigger();
    auto *viewer =
        qobject_cast<ReportViewer *>(m_frame->mdiArea()->subWindowList().constFirst()->widget());
    QVERIFY(viewer->view()->toPlainText().contains(QStringLiteral("Week 2")));
    QVERIFY(!viewer->view()->toPlainText().contains(QStringLiteral("Week 3")));

    // A second run brings the open viewer to the front, showing the scores of now.
    m_frame->findChild<QAction *>(QStringLiteral("Toolbar1_Button4"))
        ->trigger(); // another in front
    m_season->exec(QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, "
                                  "homescore) VALUES (3, 'Miami', 3, 'Buffalo', 7)"));
    scores->trigger();
    QCOMPARE(m_runs.size(), 2);
    QCOMPARE(m_runs.constFirst().file, QStringLiteral("Scores.rpt"));
    QCOMPARE(m_runs.constFirst().title, QStringLiteral("Scores"));
    QCOMPARE(viewerCaptions(), QStringList{"Scores"});
    QCOMPARE(m_frame->mdiArea()->activeSubWindow()->widget(), viewer);
    QVERIFY(viewer->view()->toPlainText().contains(QStringLiteral("Week 3")));
}

void tst_ReportWindows::failingReportShowsOneMessageAndNoWindow()
{
    QVERIFY(QFile::remove(m_season->filePath(QStringLiteral("Scores.rpt"))));
    m_frame->findChild<QAction *>(QStringLiteral("scores"))->trigger();
    QCOMPARE(m_runs.size(), 1); // the request reached the engine
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.constFirst().title, QStringLiteral("Kelvaro 98"));
    QVERIFY2(
        m_messages.shown.constFirst().text.contains(QStringLiteral("\"Scores.rpt\" was not found")),
        qPrintable(m_messages.shown.constFirst().text));
    QVERIFY(viewerCaptions().isEmpty());
    QCOMPARE(combo()->count(), 12);
}

void tst_ReportWindows::viewerOffersPrintExportAndZoom()
{
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Down);
    auto *viewer = qobject_cast<ReportViewer *>(m_frame->mdiArea()->activeSubWindow()->widget());
    QVERIFY(viewer);
    QCOMPARE(viewer->report().heading, QStringLiteral("Power Rankings"));
    QVERIFY(viewer->report().subtitle.startsWith(QStringLiteral("After week 2;")));
    for (const char *name :
         {"Print", "PrintPreview", "SaveAsPdf", "SaveAsCsv", "ZoomIn", "ZoomOut"})
        QVERIFY2(viewer->findChild<QAction *>(QString::fromLatin1(name)), name);
    QCOMPARE(viewer->findChild<QAction *>(QStringLiteral("SaveAsPdf"))->text(),
             QStringLiteral("Save as P&DF\u2026"));
    const auto shownSize = [viewer] {
        return viewer->view()->document()->defaultFont().pointSizeF();
    };
    // The chart is drawn, not a picture, at the size of the text: zoom takes it along.
    const QTextDocument &document = *viewer->view()->document();
    QVERIFY(!document.toHtml().contains(QStringLiteral("<img")));
    const auto chartSize = [&document] { return ChartTextObject::sizeIn(document); };
    const qreal size = shownSize();
    const QSizeF chart = chartSize();
    QVERIFY2(chart.width() > 300 && chart.height() > 50,
             qPrintable(QStringLiteral("%1 x %2").arg(chart.width()).arg(chart.height())));
    viewer->findChild<QAction *>(QStringLiteral("ZoomIn"))->trigger();
    QCOMPARE(shownSize(), size + 1);
    QVERIFY(chartSize().width() > chart.width() * (size + 0.5) / size);
    QVERIFY(chartSize().height() > chart.height() * (size + 0.5) / size);
    viewer->findChild<QAction *>(QStringLiteral("ZoomOut"))->trigger();
    QCOMPARE(shownSize(), size);
    QCOMPARE(chartSize(), chart);
}

void tst_ReportWindows::scoringChartNamesAPointUnderThePointer()
{
    combo()->setCurrentIndex(-1);
    combo()->showPopup();
    QAbstractItemView *list = combo()->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(7, 0)).center());
    auto *viewer = qobject_cast<ReportViewer *>(m_frame->mdiArea()->activeSubWindow()->widget());
    QVERIFY(viewer);
    viewer->window()->resize(1000, 800);
    m_frame->mdiArea()->activeSubWindow()->showMaximized(); // room for the whole chart
    QTextBrowser *view = viewer->view();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->viewport()->repaint(); // the chart is placed where it is painted
    // A team without a label on the chart is named, with its figures, by the point's hint. Which
    // teams carry labels depends on the room the chart has, so the first hint found is taken.
    QPoint found;
    QString hint;
    for (int y = 0; y < view->viewport()->height() && found.isNull(); y += 2) {
        for (int x = 0; x < view->viewport()->width(); x += 2) {
            const QPointF inDocument(x + view->horizontalScrollBar()->value(),
                                     y + view->verticalScrollBar()->value());
            hint = ChartTextObject::hintAt(*view->document(), inDocument);
            if (!hint.isEmpty()) {
                found = QPoint(x, y);
                break;
            }
        }
    }
    QVERIFY(!found.isNull());
    const QStringList lines = hint.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(1).startsWith(QLatin1String("Points for per game: ")) &&
                 lines.at(2).startsWith(QLatin1String("Points against per game: ")),
             qPrintable(hint));
    QVERIFY(!found.isNull());
    QHelpEvent help(QEvent::ToolTip, found, view->viewport()->mapToGlobal(found));
    QApplication::sendEvent(view->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), hint);
}

// A statement that never gives a row: after half a second a dialog offers "Cancel", which ends it.
void tst_ReportWindows::printingToAFileStartsInTheSeasonFolder()
{
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Down);
    auto *viewer = qobject_cast<ReportViewer *>(m_frame->mdiArea()->activeSubWindow()->widget());
    QVERIFY(viewer);
    QString offered;
    QTimer::singleShot(0, this, [&offered] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            offered = file->text();
        QMetaObject::invokeMethod(dialog, "reject");
    });
    viewer->findChild<QAction *>(QStringLiteral("Print"))->trigger();
    QCOMPARE(offered,
             QDir(m_season->path()).filePath(QStringLiteral("Power Rankings \u2013 week 2.pdf")));
}

void tst_ReportWindows::endlessStatementIsCancelled()
{
    TestFiles::write(
        m_season->filePath(QStringLiteral("Scores.rpt")),
        R"({"select": "SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) )"
        R"(SELECT x FROM c) WHERE x < 0", "columns": [{"field": "x"}]})");
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *dialog = m_frame->findChild<QWidget *>(QStringLiteral("QueryProgress"));
        if (!dialog || !dialog->isVisible() || shownAfter >= 0)
            return;
        shownAfter = clock.elapsed();
        auto *cancel = dialog->findChild<QPushButton *>();
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    watch.start(20);
    clock.start();
    m_frame->findChild<QAction *>(QStringLiteral("scores"))->trigger();
    QVERIFY2(shownAfter >= 450 && shownAfter < 5000, qPrintable(QString::number(shownAfter)));
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY2(
        m_messages.shown.constFirst().text.contains(QStringLiteral("\"Scores.rpt\" was cancelled")),
        qPrintable(m_messages.shown.constFirst().text));
    QVERIFY(viewerCaptions().isEmpty());
    QVERIFY(!m_frame->findChild<QWidget *>(QStringLiteral("QueryProgress")));
}

void tst_ReportWindows::savingSuggestsTheSeasonFolderAndTellsWhere_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("PDF") << "SaveAsPdf"
                         << ".pdf";
    QTest::newRow("CSV") << "SaveAsCsv"
                         << ".csv";
}

void tst_ReportWindows::savingSuggestsTheSeasonFolderAndTellsWhere()
{
    QFETCH(QString, action);
    QFETCH(QString, suffix);
    m_frame->findChild<QAction *>(QStringLiteral("scores"))->trigger();
    auto *viewer = qobject_cast<ReportViewer *>(m_frame->mdiArea()->activeSubWindow()->widget());
    QVERIFY(viewer);
    QString suggested;
    const QString target = m_season->filePath(QStringLiteral("out") + suffix);
    viewer->setFileNameAnswer([&](const QString &name) {
        suggested = name;
        return target;
    });
    viewer->findChild<QAction *>(action)->trigger();
    QCOMPARE(suggested, m_season->filePath(QStringLiteral("Scores \u2013 week 2") + suffix));
    QVERIFY(QFileInfo(target).size() > 0);
    QCOMPARE(m_frame->statusBar()->currentMessage(),
             QStringLiteral("Scores was saved to %1.").arg(QDir::toNativeSeparators(target)));
}

QTEST_MAIN(tst_ReportWindows)
#include "tst_reportwindows.moc"
