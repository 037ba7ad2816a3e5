#include "ReportFixture.h"

#include <QTest>

// Every season report on the hand-worked fixture season, cell by cell.
class tst_ReportFigures : public QObject
{
    Q_OBJECT
private slots:
    void teamRow_data();
    void teamRow();
    void order_data();
    void order();
    void scoresInScheduleOrder();
    void subtitleNamesTheLastPostedWeek();
    void scoresAreGroupedByWeek();
    void scoringHasALeagueAverage();
    void weekWithoutGamesSaysSo();
};

static QString dash()
{
    return ReportEngine::missing();
}

void tst_ReportFigures::teamRow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("keyHeading");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("cells");
    const QString team = QStringLiteral("Team");
    QTest::newRow("Power, Buffalo")
        << "Power.rpt" << team << "Buffalo"
        << QStringList{"1",    "Buffalo", "1-0-1", "75.0%", "44",  "36",    "4.0",
                       "-1.3", "2.7",     "1.2",   dash(),  "1.2", "2-0-0", "100.0%"};
    QTest::newRow("Power, Green Bay")
        << "Power.rpt" << team << "Green Bay"
        << QStringList{"3",   "Green Bay", "0-1-1", "25.0%", "33",  "47",    "-7.0",
                       "2.3", "-4.7",      "-1.4",  dash(),  "0.6", "0-1-1", "0.0%"};
    QTest::newRow("Power, no games")
        << "Power.rpt" << team << "St. Louis"
        << QStringList{"4",    "St. Louis", "0-0-0", dash(), "0",    "0",     dash(),
                       dash(), dash(),      dash(),  dash(), dash(), "0-0-0", dash()};
    QTest::newRow("Rushing, Miami") << "Rushing.rpt" << team << "Miami"
                                    << QStringList{"Miami", "2",   "55",   "300",   "5.45", "150.0",
                                                   "58",    "260", "4.48", "130.0", "20.0"};
    QTest::newRow("Rushing, no games")
        << "Rushing.rpt" << team << "St. Louis"
        << QStringList{"St. Louis", "0", "0",    "0",    dash(), dash(),
                       "0",         "0", dash(), dash(), dash()};
    QTest::newRow("Passing, Buffalo")
        << "Passing.rpt" << team << "Buffalo"
        << QStringList{"Buffalo", "40", "60",   "66.7%", "500", "8.33", "2",
                       "4",       "30", "7.81", "70",    "450", "6.00", "5"};
    QTest::newRow("Passing, no games")
        << "Passing.rpt" << team << "St. Louis"
        << QStringList{"St. Louis", "0", "0",    dash(), "0", dash(), "0",
                       "0",         "0", dash(), "0",    "0", dash(), "0"};
    QTest::newRow("Yards per Point, Miami")
        << "Yards_Per_Point.rpt" << team << "Miami"
        << QStringList{"Miami", "2", "680", "43", "15.81", "680", "37", "18.38", "2.56"};
    QTest::newRow("Yards per Point, no games")
        << "Yards_Per_Point.rpt" << team << "St. Louis"
        << QStringList{"St. Louis", "0", "0", "0", dash(), "0", "0", dash(), dash()};
    QTest::newRow("Yards per Play, Green Bay")
        << "Yards_Per_Play.rpt" << team << "Green Bay"
        << QStringList{"Green Bay", "2", "106", "670", "6.32", "109", "580", "5.32", "1.00"};
    QTest::newRow("Take/Give, Buffalo")
        << "Take_Give.rpt" << team << "Buffalo"
        << QStringList{"Buffalo", "2", "3", "2", "5", "2", "1", "3", "2", "1.00"};
    QTest::newRow("Take/Give, no games")
        << "Take_Give.rpt" << team << "St. Louis"
        << QStringList{"St. Louis", "0", "0", "0", "0", "0", "0", "0", "0", dash()};
    QTest::newRow("Predictions, Miami at Green Bay")
        << "Prediction.rpt"
        << "Away"
        << "Miami"
        << QStringList{"2",    "Miami", "Green Bay", "Miami \u22123", "-3.0", "Green Bay \u22120.1",
                       "0.1",  "3.1",   "Green Bay", "44.5",          "40.0", "Under",
                       "19.9", "20.1",  "50.3%",     "1-1-0",         "0-1-1"};
    QTest::newRow("Predictions, a team with no games")
        << "Prediction.rpt"
        << "Away"
        << "St. Louis"
        << QStringList{"1",    "St. Louis", "Buffalo", dash(),  dash(), "Buffalo \u22122.9",
                       "2.9",  dash(),      dash(),    dash(),  dash(), dash(),
                       dash(), dash(),      "59.0%",   "0-0-0", "2-0-0"};
    QTest::newRow("Scoring, Green Bay")
        << "Scoring.rpt" << team << "Green Bay"
        << QStringList{"Green Bay", "2",    "33",   "16.5", "47",    "23.5", "-7.0",
                       "20.0",      "20.0", "13.0", "27.0", "0-0-1", "0-1-0"};
    QTest::newRow("Scoring, no home games")
        << "Scoring.rpt" << team << "Buffalo"
        << QStringList{"Buffalo", "2",    "44",   "22.0", "36",    "18.0", "4.0",
                       dash(),    dash(), "22.0", "18.0", "0-0-0", "1-0-1"};
    QTest::newRow("Scores, week 2")
        << "Scores.rpt"
        << "Away"
        << "Green Bay" << QStringList{"Green Bay", "13", "Miami", "27", "Miami", "14", "40"};
}

void tst_ReportFigures::teamRow()
{
    QFETCH(QString, file);
    QFETCH(QString, keyHeading);
    QFETCH(QString, key);
    QFETCH(QStringList, cells);
    TestSeason season;
    fillFixtureSeason(season);
    QCOMPARE(reportRow(ReportEngine::produce(season.path(), file, QString()), key, keyHeading),
             cells);
}

void tst_ReportFigures::order_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("order");
    const QString team = QStringLiteral("Team");
    QTest::newRow("Power by the rating our lines use")
        << "Power.rpt" << team << QStringList{"Buffalo", "Miami", "Green Bay", "St. Louis"};
    QTest::newRow("Rushing by yards per game")
        << "Rushing.rpt" << team << QStringList{"Miami", "Buffalo", "Green Bay", "St. Louis"};
    QTest::newRow("Passing by net yards per pass play")
        << "Passing.rpt" << team << QStringList{"Green Bay", "Buffalo", "Miami", "St. Louis"};
    QTest::newRow("Yards per Point by edge")
        << "Yards_Per_Point.rpt" << team
        << QStringList{"Miami", "Buffalo", "Green Bay", "St. Louis"};
    QTest::newRow("Yards per Play by differential")
        << "Yards_Per_Play.rpt" << team
        << QStringList{"Buffalo", "Green Bay", "Miami", "St. Louis"};
    // St. Louis's margin of 0 beats -2, but a team without games goes last.
    QTest::newRow("Take/Give by margin")
        << "Take_Give.rpt" << team << QStringList{"Buffalo", "Miami", "Green Bay", "St. Louis"};
    QTest::newRow("Predictions in slot order, up to the first No Game")
        << "Prediction.rpt"
        << "Away" << QStringList{"St. Louis", "Miami"};
    QTest::newRow("Scoring by points per game")
        << "Scoring.rpt" << team << QStringList{"Buffalo", "Miami", "Green Bay", "St. Louis"};
    QTest::newRow("Scores of unscheduled games in posting order")
        << "Scores.rpt"
        << "Away" << QStringList{"Buffalo", "Green Bay", "Buffalo"};
}

void tst_ReportFigures::order()
{
    QFETCH(QString, file);
    QFETCH(QString, heading);
    QFETCH(QStringList, order);
    TestSeason season;
    fillFixtureSeason(season);
    QCOMPARE(reportColumn(ReportEngine::produce(season.path(), file, QString()), heading), order);
}

void tst_ReportFigures::subtitleNamesTheLastPostedWeek()
{
    TestSeason season;
    const QString order = QStringLiteral("; ordered by Power, the rating our lines use");
    QCOMPARE(ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"), QString()).subtitle,
             QStringLiteral("After week 0") + order);
    fillFixtureSeason(season);
    const Report report = ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"),
                                                QStringLiteral("Power Rankings"));
    QCOMPARE(report.subtitle, QStringLiteral("After week 2") + order);
    const QString html = ReportEngine::toHtml(report);
    QVERIFY(html.contains(QStringLiteral("<h2 align=\"center\">Power Rankings</h2>")));
    QVERIFY(html.contains(QStringLiteral("After week 2")));
    QVERIFY(html.contains(QStringLiteral("<img src=\"data:image/png;base64,"))); // the SRS chart
    QVERIFY(html.contains(
        QStringLiteral("<td align=\"right\" style=\"white-space: nowrap\">75.0%</td>")));
    QVERIFY(html.contains(
        QStringLiteral("<td align=\"left\" style=\"white-space: nowrap\">Buffalo</td>")));

    // A week not yet fully posted says how far it is; a "No Game" slot ends the week's games.
    season.setGame(2, 1, QStringLiteral("Green Bay"), QStringLiteral("Miami"));
    season.setGame(2, 2, QStringLiteral("Buffalo"), QStringLiteral("Green Bay"));
    season.setGame(2, 3, QStringLiteral("St. Louis"), QStringLiteral("Miami"));
    season.setGame(2, 5, QStringLiteral("Miami"), QStringLiteral("St. Louis"));
    QCOMPARE(ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"), QString()).subtitle,
             QStringLiteral("After week 2 (2 of 3 games)") + order);
}

void tst_ReportFigures::scoresAreGroupedByWeek()
{
    TestSeason season;
    fillFixtureSeason(season);
    const QString html = ReportEngine::toHtml(ReportEngine::produce(
        season.path(), QStringLiteral("Scores.rpt"), QStringLiteral("Scores")));
    const qsizetype week1 = html.indexOf(QStringLiteral("<h3>Week 1</h3>"));
    const qsizetype week2 = html.indexOf(QStringLiteral("<h3>Week 2</h3>"));
    QVERIFY(week1 >= 0 && week2 > week1);
    QVERIFY(html.indexOf(QStringLiteral("Miami")) < week2);
    QCOMPARE(html.count(QStringLiteral("<thead>")), 2); // each week's table has its own header
    QVERIFY(html.indexOf(QStringLiteral(">Tie<")) > week2);
}

void tst_ReportFigures::scoringHasALeagueAverage()
{
    TestSeason season;
    fillFixtureSeason(season);
    const QString html = ReportEngine::toHtml(
        ReportEngine::produce(season.path(), QStringLiteral("Scoring.rpt"), QString()));
    const qsizetype summary = html.indexOf(QStringLiteral("League average"));
    QVERIFY(summary > html.indexOf(QStringLiteral("St. Louis")));
    // PF/G over the teams with games: (22 + 21.5 + 16.5) / 3.
    QVERIFY(html.indexOf(QStringLiteral("<b>20.0</b>"), summary) > summary);
}

void tst_ReportFigures::weekWithoutGamesSaysSo()
{
    TestSeason season;
    fillFixtureSeason(season);
    season.setCursor(4, 1);
    const Report report =
        ReportEngine::produce(season.path(), QStringLiteral("Prediction.rpt"), QString());
    QVERIFY(report.table.rows.isEmpty());
    QVERIFY(ReportEngine::toHtml(report).contains(
        QStringLiteral("No games are scheduled for week 4.")));
}

// Within each week the schedule's order, whatever the order of posting: a postponed game of
// week 1 posted after week 2's, and week 2's second game posted before its first; slot 16, which
// an old season's schedule lacks, goes last.
void tst_ReportFigures::scoresInScheduleOrder()
{
    TestSeason season;
    fillFixtureSeason(season);
    season.setGame(2, 1, QStringLiteral("Buffalo"), QStringLiteral("Green Bay"));
    season.setGame(2, 2, QStringLiteral("Green Bay"), QStringLiteral("Miami"));
    season.setGame(1, 1, QStringLiteral("St. Louis"), QStringLiteral("Miami"));
    season.setGame(1, 2, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.setGame(1, 16, QStringLiteral("Green Bay"), QStringLiteral("St. Louis"));
    season.exec(QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, "
                               "homescore) VALUES (1, 'Green Bay', 3, 'St. Louis', 0), "
                               "(1, 'St. Louis', 7, 'Miami', 10)"));
    const Report report = ReportEngine::produce(season.path(), QStringLiteral("Scores.rpt"), {});
    QCOMPARE(reportColumn(report, QStringLiteral("Away")),
             (QStringList{"St. Louis", "Buffalo", "Green Bay", "Buffalo", "Green Bay"}));
}

QTEST_MAIN(tst_ReportFigures)
#include "tst_reportfigures.moc"
