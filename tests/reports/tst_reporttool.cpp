#include "ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// kelvaro98-report as a script would run it.
class tst_ReportTool : public QObject
{
    Q_OBJECT
private slots:
    void run_data();
    void run();
};

void tst_ReportTool::run_data()
{
    QTest::addColumn<QStringList>("arguments"); // OUT stands for the output file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // the output file's start, or what stderr says
    QTest::newRow("list text, CSV") << QStringList{"Take Away/Give Away", "--csv", "OUT"} << 0
                                    << QByteArray("Team,G,Int Made,Fumbles Rec,Take-aways");
    QTest::newRow("Predictions, CSV: the line's text and its number")
        << QStringList{"Predictions", "--csv", "OUT"} << 0
        << QByteArray(
               "Game,Away,Home,Market,Market home margin,Our Line,Home margin,Edge (Home),Pick ATS,"
               "Market Total,Our Total,Lean,Away Pts,Home Pts,Home Win %,Away ATS,Home ATS\r\n"
               "1,St. Louis,Buffalo,,,Buffalo \xe2\x88\x92"
               "3.3,3.3,");
    QTest::newRow("Model Record, CSV") << QStringList{"Model Record", "--csv", "OUT"} << 0
                                       << QByteArray("Week,Games,Picks W-L-P,Our Favourite Won");
    QTest::newRow("ATS & Totals, CSV") << QStringList{"ATS_Totals.rpt", "--csv", "OUT"} << 0
                                       << QByteArray("Team,Games,ATS,Home,Road,Favourite,Underdog");
    QTest::newRow("file name, HTML") << QStringList{"Scores.rpt", "--html", "OUT"} << 0 << QByteArray("<!DOCTYPE html>");
    QTest::newRow("matchup analysis, PDF") << QStringList{"Kv_match_analysis.rpt", "--pdf", "OUT"} << 0 << QByteArray("%PDF-");
    QTest::newRow("unknown report") << QStringList{"Weather", "--csv", "OUT"} << 2 << QByteArray("There is no report \"Weather\"");
    QTest::newRow("two outputs") << QStringList{"Scores", "--csv", "OUT", "--pdf", "OUT"} << 2 << QByteArray("Usage:");
    QTest::newRow("missing season") << QStringList{"Scores", "--season", "nowhere", "--csv", "OUT"} << 1
                                    << QByteArray("Cannot open the season folder");
}

void tst_ReportTool::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    TestSeason season;
    fillFixtureSeason(season);
    QTemporaryDir elsewhere;
    const QString out = QDir(elsewhere.path()).filePath(QStringLiteral("report.out"));
    arguments.replaceInStrings(QStringLiteral("OUT"), out);
    if (!arguments.contains(QStringLiteral("--season")))
        arguments << QStringLiteral("--season") << season.path();

    QProcess tool;
    tool.setWorkingDirectory(elsewhere.path()); // the season comes from --season
    tool.start(QStringLiteral(KELVARO_REPORT_TOOL), arguments);
    QVERIFY(tool.waitForFinished(60000));
    const QByteArray errors = tool.readAllStandardError();
    QVERIFY2(tool.exitCode() == exitCode, errors.constData());
    if (exitCode == 0) {
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(output));
    } else {
        QVERIFY2(errors.contains(output), errors.constData());
        QVERIFY(!QFile::exists(out));
    }
}

QTEST_MAIN(tst_ReportTool)
#include "tst_reporttool.moc"
