#include "ReportFixture.h"
#include "app/Main_frm.h"
#include "app/Messages.h"
#include "reports/CrystalReport.h"
#include "reports/ReportViewer.h"
#include "support/WindowTest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

// The report list on the main frame's tool bar, "View Scores" and the report windows.
class tst_ReportWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listHoldsTheCatalogueUnderThePrompt();
    void arrowKeysRunOneReportPerStep();
    void mousePickRunsTheReport();
    void typedTextAndProgramChangesRunNothing();
    void viewScores();
    void failingReportShowsOneMessageAndNoWindow();
    void viewerOffersPrintExportAndZoom();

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
    m_frame = new Main_frm;
    CrystalReport *engine = m_frame->reportEngine();
    connect(engine, &CrystalReport::runRequested, this, [this, engine] {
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
                                 "Scores", "Model Record", "ATS & Totals"}));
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
    QCOMPARE(viewerCaptions(), (QStringList{"Power Rankings", "Rushing", "Passing", "Yards per Point"}));
    QCOMPARE(combo()->currentText(), QStringLiteral("Yards Per Point"));
    QVERIFY(m_messages.shown.isEmpty());
    // The newest report is the active window.
    QCOMPARE(m_frame->mdiArea()->activeSubWindow()->widget()->windowTitle(), QStringLiteral("Yards per Point"));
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
    scores->trigger(); // each run opens a viewer of its own
    QCOMPARE(m_runs.size(), 2);
    QCOMPARE(m_runs.constFirst().file, QStringLiteral("Scores.rpt"));
    QCOMPARE(m_runs.constFirst().title, QStringLiteral("Scores"));
    QCOMPARE(viewerCaptions(), (QStringList{"Scores", "Scores"}));
    auto *viewer = qobject_cast<ReportViewer *>(m_frame->mdiArea()->subWindowList().constFirst()->widget());
    QVERIFY(viewer->view()->toPlainText().contains(QStringLiteral("Week 2")));
}

void tst_ReportWindows::failingReportShowsOneMessageAndNoWindow()
{
    QVERIFY(QFile::remove(QStringLiteral("Scores.rpt")));
    m_frame->findChild<QAction *>(QStringLiteral("scores"))->trigger();
    QCOMPARE(m_runs.size(), 1); // the request reached the engine
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.constFirst().title, QStringLiteral("Kelvaro 98"));
    QVERIFY2(
        m_messages.shown.constFirst().text.contains(QStringLiteral("\"Scores.rpt\" was not found")),
        qPrintable(m_messages.shown.constFirst().text));
    QVERIFY(viewerCaptions().isEmpty());
    QCOMPARE(combo()->count(), 11);
}

void tst_ReportWindows::viewerOffersPrintExportAndZoom()
{
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Down);
    auto *viewer = qobject_cast<ReportViewer *>(m_frame->mdiArea()->activeSubWindow()->widget());
    QVERIFY(viewer);
    QCOMPARE(viewer->report().heading, QStringLiteral("Power Rankings"));
    QCOMPARE(viewer->report().subtitle, QStringLiteral("After week 2"));
    for (const char *name : {"Print", "PrintPreview", "SaveAsPdf", "SaveAsCsv", "ZoomIn", "ZoomOut"})
        QVERIFY2(viewer->findChild<QAction *>(QString::fromLatin1(name)), name);
    QCOMPARE(viewer->findChild<QAction *>(QStringLiteral("SaveAsPdf"))->text(), QStringLiteral("Save as P&DF\u2026"));
    const auto shownSize = [viewer] { return viewer->view()->document()->defaultFont().pointSizeF(); };
    const qreal size = shownSize();
    viewer->findChild<QAction *>(QStringLiteral("ZoomIn"))->trigger();
    QCOMPARE(shownSize(), size + 1);
    viewer->findChild<QAction *>(QStringLiteral("ZoomOut"))->trigger();
    QCOMPARE(shownSize(), size);
}

QTEST_MAIN(tst_ReportWindows)
#include "tst_reportwindows.moc"
