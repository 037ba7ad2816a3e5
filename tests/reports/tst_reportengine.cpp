#include "ReportFixture.h"
#include "reports/Predictions.h"
#include "reports/Ratings.h"
#include "reports/ReportCatalogue.h"
#include "store/CsvTable.h"
#include "store/KelvaroError.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The engine's contract: the catalogue, what a definition may hold, the ratings behind the
// figures, and the exports.
class tst_ReportEngine : public QObject
{
    Q_OBJECT
private slots:
    void catalogue();
    void singleSelect_data();
    void singleSelect();
    void brokenDefinition_data();
    void brokenDefinition();
    void ratingsOnAThreeTeamSchedule();
    void ratingsWhenTwoTeamsOnlyMetEachOther();
    void homeEdge();
    void csvExport();
    void csvCell_data();
    void csvCell();
    void csvColumnsAndPercentages();
    void pdfOpens();
    void matchupAnalysis();
};

void tst_ReportEngine::catalogue()
{
    QStringList lines;
    for (const ReportCatalogue::Entry &e : ReportCatalogue::entries())
        lines << e.listText + QLatin1Char('|') + e.fileName + QLatin1Char('|') + e.title;
    QCOMPARE(lines, (QStringList{
                        "Power Rankings|Power.rpt|Power Rankings",
                        "Rushing|Rushing.rpt|Rushing",
                        "Passing|Passing.rpt|Passing",
                        "Yards Per Point|Yards_Per_Point.rpt|Yards per Point",
                        "Yards Per Play|Yards_Per_Play.rpt|Yards per Play",
                        "Take Away/Give Away|Take_Give.rpt|Take Away/Give Away",
                        "Predictions|Prediction.rpt|Predictions",
                        "Scoring|Scoring.rpt|Scoring",
                        "Scores|Scores.rpt|Scores",
                        "Model Record|Model_Record.rpt|Model Record",
                        "ATS & Totals|ATS_Totals.rpt|ATS & Totals",
                        "Bet Record|Bet_Record.rpt|Bet Record",
                    }));
    QVERIFY(!ReportCatalogue::find(QStringLiteral("scores"))); // case counts
    QVERIFY(!ReportCatalogue::find(QStringLiteral("Reports:")));
    QCOMPARE(ReportCatalogue::findByNameOrFile(QStringLiteral("Take_Give.rpt"))->listText,
             QStringLiteral("Take Away/Give Away"));
    // Every file is shipped and copied into a new season.
    TestSeason season;
    for (const ReportCatalogue::Entry &e : ReportCatalogue::entries())
        QVERIFY2(QFile::exists(season.filePath(e.fileName)), qPrintable(e.fileName));
    QVERIFY(QFile::exists(season.filePath(QStringLiteral("Kv_match_analysis.rpt"))));
}

void tst_ReportEngine::singleSelect_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("single");
    QTest::newRow("plain") << "SELECT 1" << true;
    QTest::newRow("lower case, trailing semicolon") << "select 1;" << true;
    QTest::newRow("comment first") << "-- figures\nSELECT 1" << true;
    QTest::newRow("semicolon in a literal") << "SELECT ';' AS x" << true;
    QTest::newRow("semicolon in a comment") << "SELECT 1 /* ; */" << true;
    QTest::newRow("two statements") << "SELECT 1; DELETE FROM scores" << false;
    QTest::newRow("two semicolons") << "SELECT 1;;" << false;
    QTest::newRow("a change") << "DELETE FROM scores" << false;
    QTest::newRow("a pragma") << "PRAGMA query_only = 0" << false;
    QTest::newRow("not a plain SELECT") << "WITH x AS (SELECT 1) SELECT * FROM x" << false;
    QTest::newRow("unterminated literal") << "SELECT 'x" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ReportEngine::singleSelect()
{
    QFETCH(QString, sql);
    QFETCH(bool, single);
    QCOMPARE(ReportDefinition::isSingleSelect(sql), single);
}

void tst_ReportEngine::brokenDefinition_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file; "DIR": a folder of that name
    QTest::addColumn<QString>("problem");
    const QByteArray columns = R"("columns": [{"heading": "Team", "field": "team"}])";
    const QByteArray select = R"("select": "SELECT teamname AS team FROM teaminfo")";
    const auto wrap = [](const QByteArray &body) -> QByteArray { return "{" + body + "}"; };
    QTest::newRow("missing file") << QByteArray() << "was not found in";
    QTest::newRow("unreadable file") << QByteArray("DIR") << "cannot be read";
    QTest::newRow("not JSON") << QByteArray("{ heading: Power") << "it is not a report definition";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "it is not a report definition";
    QTest::newRow("no data") << wrap(columns) << "either one SELECT statement or one data set";
    QTest::newRow("both kinds of data") << wrap(select + R"(, "dataSet": "ratings", )" + columns)
                                        << "either one SELECT statement or one data set";
    QTest::newRow("unknown data set")
        << wrap(R"("dataSet": "weather", )" + columns) << "unknown data set \"weather\"";
    QTest::newRow("no columns") << wrap(select) << "it has no columns";
    QTest::newRow("unknown format")
        << wrap(select +
                R"(, "columns": [{"heading": "Team", "field": "team", "format": "money"}])")
        << "unknown format \"money\"";
    QTest::newRow("unknown alignment")
        << wrap(select +
                R"(, "columns": [{"heading": "Team", "field": "team", "align": "middle"}])")
        << "unknown alignment \"middle\"";
    QTest::newRow("record of one field")
        << wrap(select +
                R"(, "columns": [{"heading": "W-L-T", "fields": ["team"], "format": "W-L-T"}])")
        << "needs two or three fields";
    QTest::newRow("unknown column")
        << wrap(select + R"(, "columns": [{"heading": "Team", "field": "teamnmae"}])")
        << "names the column \"teamnmae\"";
    QTest::newRow("unknown sort field")
        << wrap(select + ", " + columns + R"(, "sort": [{"field": "srs"}])")
        << "names the column \"srs\"";
    QTest::newRow("unknown kind of chart")
        << wrap(select + ", " + columns +
                R"(, "chart": {"kind": "pie", "label": "team", "x": "team"})")
        << "unknown kind of chart \"pie\"";
    QTest::newRow("unknown group layout")
        << wrap(select + ", " + columns + R"(, "group": {"field": "team", "layout": "columns"})")
        << "unknown group layout \"columns\"";
    QTest::newRow("unknown group field")
        << wrap(select + ", " + columns + R"(, "group": {"field": "week"})")
        << "names the column \"week\"";
    QTest::newRow("a change") << wrap(R"("select": "DELETE FROM scores", )" + columns)
                              << "not a single SELECT";
    QTest::newRow("a second statement")
        << wrap(R"("select": "SELECT teamname AS team FROM teaminfo; DELETE FROM scores", )" +
                columns)
        << "not a single SELECT";
    QTest::newRow("SQL error") << wrap(R"("select": "SELECT team FROM nowhere", )" + columns)
                               << "its statement failed";
}

void tst_ReportEngine::brokenDefinition()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    TestSeason season;
    fillFixtureSeason(season);
    const QString name = QStringLiteral("Broken.rpt");
    if (content == "DIR") {
        QVERIFY(QDir(season.path()).mkdir(name));
    } else if (!content.isEmpty()) {
        QFile file(season.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        ReportEngine::produce(season.path(), name, QStringLiteral("Broken"));
        QFAIL("the report ran");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("\"Broken.rpt\"")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
    }
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 3);
}

void tst_ReportEngine::ratingsOnAThreeTeamSchedule()
{
    // A beats B by 10, B beats C by 7, A and C tie. Average margins 5, -1.5, -3.5; each team met
    // both others once, so with mean 0: rA = 5 - rA/2, rB = -1.5 - rB/2, rC = -3.5 - rC/2.
    const QHash<QString, double> r =
        Ratings::simpleRatings({{"B", 10, "A", 20}, {"C", 10, "B", 17}, {"A", 14, "C", 14}});
    QCOMPARE(r.size(), 3);
    QVERIFY(std::abs(r.value("A") - 10.0 / 3) < 0.002);
    QVERIFY(std::abs(r.value("B") - -1.0) < 0.002);
    QVERIFY(std::abs(r.value("C") - -7.0 / 3) < 0.002);
    QVERIFY(std::abs(r.value("A") + r.value("B") + r.value("C")) < 1e-9);
}

void tst_ReportEngine::ratingsWhenTwoTeamsOnlyMetEachOther()
{
    // The equations leave the level free; the damping and the recentring settle it.
    const QHash<QString, double> r =
        Ratings::simpleRatings({{"A", 27, "B", 17}}); // A wins away by 10
    QVERIFY(std::abs(r.value("A") - 5.0) < 0.002);
    QVERIFY(std::abs(r.value("B") - -5.0) < 0.002);
    QVERIFY(Ratings::simpleRatings({}).isEmpty());
}

void tst_ReportEngine::homeEdge()
{
    QCOMPARE(Ratings::Fit().homeEdge(2.5), 2.5);
    // Home margins -8, +14 and 0: (6 + 2.5 x 32) / (3 + 32); a neutral site's margin is no home
    // team's edge.
    Ratings::Game neutral{"B", 10, "G", 40};
    neutral.neutral = true;
    QCOMPARE(Ratings::Fit({{"B", 24, "M", 16}, {"G", 13, "M", 27}, {"B", 20, "G", 20}, neutral})
                 .homeEdge(2.5, 32),
             86.0 / 35);
    QCOMPARE(Ratings::eraHomeEdge(1999), Ratings::EarlyHomeEdge);
    QCOMPARE(Ratings::eraHomeEdge(2030), Ratings::TodayHomeEdge);
    QCOMPARE(LineEdge::normalBelow(0), 0.5);
    QVERIFY(std::abs(LineEdge::normalBelow(1.0) - 0.841345) < 1e-6);
}

void tst_ReportEngine::csvExport()
{
    TestSeason season;
    fillFixtureSeason(season);
    const QList<QByteArray> lines =
        ReportEngine::toCsv(
            ReportEngine::produce(season.path(), QStringLiteral("Rushing.rpt"), QString()))
            .split('\n');
    // A spreadsheet takes the file as UTF-8 by its byte-order mark.
    QCOMPARE(lines.value(0), QByteArray("\xEF\xBB\xBFTeam,G,Rushes,Yards,Yds/Rush,Yds/G,Def "
                                        "Rushes,Def Yards,Def Yds/Rush,Def Yds/G,Net Yds/G\r"));
    QCOMPARE(lines.value(1), QByteArray("Miami,2,55,300,5.45,150.0,58,260,4.48,130.0,20.0\r"));
    QCOMPARE(lines.value(4),
             QByteArray("St. Louis,0,0,0,,,0,0,,,\r")); // no dashes in a spreadsheet

    QFile file(season.filePath(QStringLiteral("Quoted.rpt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        R"({"select": "SELECT 'Smith, \"J\"' AS name", "columns": [{"heading": "Name", "field": "name"}]})");
    file.close();
    QCOMPARE(ReportEngine::toCsv(ReportEngine::produce(season.path(), file.fileName(), QString())),
             QByteArray(CsvTable::ByteOrderMark) + "Name\r\n\"Smith, \"\"J\"\"\"\r\n");
}

void tst_ReportEngine::csvCell_data()
{
    QTest::addColumn<QString>("expression"); // SQL for the one cell
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("formula") << "'=1+2'" << QByteArray("'=1+2");
    QTest::newRow("plus") << "'+cmd'" << QByteArray("'+cmd");
    QTest::newRow("at") << "'@SUM(A1)'" << QByteArray("'@SUM(A1)");
    QTest::newRow("minus alone") << "'-'" << QByteArray("'-");
    QTest::newRow("negative number") << "'-3.5'" << QByteArray("-3.5");
    QTest::newRow("negative percent") << "'-5.0%'" << QByteArray("-5.0%");
    QTest::newRow("formula with a comma") << "'=A1,B1'" << QByteArray("\"'=A1,B1\"");
    QTest::newRow("line feed") << "'a' || char(10) || 'b'" << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << "'a' || char(13) || 'b'" << QByteArray("\"a\rb\"");
    QTest::newRow("plain") << "'Buffalo'" << QByteArray("Buffalo");
    QTest::newRow("a line's minus sign")
        << "'Buffalo ' || char(8722) || '3.5'" << QByteArray("Buffalo -3.5");
    QTest::newRow("a figure's minus sign") << "char(8722) || '3.5'" << QByteArray("-3.5");
}

void tst_ReportEngine::csvCell()
{
    QFETCH(QString, expression);
    QFETCH(QByteArray, written);
    TestSeason season;
    const QJsonObject definition{
        {QStringLiteral("select"), QStringLiteral("SELECT %1 AS cell").arg(expression)},
        {QStringLiteral("columns"),
         QJsonArray{QJsonObject{{QStringLiteral("heading"), QStringLiteral("Cell")},
                                {QStringLiteral("field"), QStringLiteral("cell")}}}}};
    TestFiles::write(season.filePath(QStringLiteral("Cell.rpt")),
                     QJsonDocument(definition).toJson());
    QCOMPARE(ReportEngine::toCsv(
                 ReportEngine::produce(season.path(), QStringLiteral("Cell.rpt"), QString())),
             CsvTable::ByteOrderMark + ("Cell\r\n" + written + "\r\n"));
}

// A spreadsheet needs every column named apart and percentages it can compute with.
void tst_ReportEngine::csvColumnsAndPercentages()
{
    TestSeason season;
    fillFixtureSeason(season);
    const QList<QByteArray> scores =
        ReportEngine::toCsv(
            ReportEngine::produce(season.path(), QStringLiteral("Scores.rpt"), QString()))
            .split('\n');
    QCOMPARE(scores.value(0), CsvTable::ByteOrderMark +
                                  QByteArray("Week,Away,Away Score,Home,Home Score,Winner,Margin,"
                                             "Total Points\r"));
    const QList<QByteArray> power =
        ReportEngine::toCsv(
            ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"), QString()))
            .split('\n');
    const QList<QByteArray> header = power.value(0).split(',');
    const QList<QByteArray> buffalo = power.value(1).split(',');
    QCOMPARE(header.value(3), QByteArray("Win %"));
    QCOMPARE(buffalo.value(1), QByteArray("Buffalo"));
    QCOMPARE(buffalo.value(3), QByteArray("75.0"));
}

void tst_ReportEngine::pdfOpens()
{
    TestSeason season;
    fillFixtureSeason(season);
    const QString pdf = season.filePath(QStringLiteral("power.pdf"));
    ReportEngine::writePdf(ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"),
                                                 QStringLiteral("Power Rankings")),
                           pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm is not installed");
    QProcess convert;
    convert.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                             pdf, season.filePath(QStringLiteral("page"))});
    QVERIFY(convert.waitForFinished(60000));
    QCOMPARE(convert.exitCode(), 0);
    QVERIFY(QFile::exists(season.filePath(QStringLiteral("page-1.png"))));
}

void tst_ReportEngine::matchupAnalysis()
{
    TestSeason season;
    fillFixtureSeason(season);
    const auto sheet = [&](int game, const char *away, const char *home, const QVariantList &rest) {
        QVariantList binds{QString::fromLatin1(away), QString::fromLatin1(home)};
        binds << rest << game;
        season.exec(
            QStringLiteral(
                "UPDATE this_weeks_games SET Away = ?, Home = ?, SRW = ?, SRL = ?, SRT = ?, "
                "DIVA = ?, DIVAW = ?, DIVAL = ?, DIVAT = ?, DIVH = ?, DIVHW = ?, DIVHL = ?, "
                "DIVHT = ? WHERE game = ?"),
            binds);
    };
    sheet(1, "St. Louis", "Buffalo", {1, 2, 0, "AFC East", 0, 1, 0, "NFC West", 2, 0, 0});
    sheet(2, "Miami", "Green Bay", {3, 0, 1, "NFC Central", 0, 0, 0, "AFC East", 0, 1, 0});
    sheet(3, "No Game", "No Game", {0, 0, 0, "", 0, 0, 0, "", 0, 0, 0});
    sheet(4, "Buffalo", "Miami",
          {5, 5, 5, "AFC East", 5, 5, 5, "AFC East", 5, 5, 5}); // an earlier week's row

    const Report report =
        ReportEngine::produce(season.path(), QStringLiteral("Kv_match_analysis.rpt"),
                              QStringLiteral("Kelvaro Team Matchups"));
    QCOMPARE(reportColumn(report, QStringLiteral("Team")),
             (QStringList{"St. Louis", "Buffalo", "Miami", "Green Bay"}));
    QCOMPARE(
        reportRow(report, QStringLiteral("St. Louis")),
        (QStringList{"Away", "St. Louis", "0-0-0", "0-0-0", "Road", "0-0-0", "AFC East", "0-1-0",
                     "Turf", "0-0-0", ReportEngine::missing(), ReportEngine::missing(), "0"}));
    QCOMPARE(reportRow(report, QStringLiteral("Buffalo")),
             (QStringList{"Home", "Buffalo", "1-0-1", "2-0-0", "Home", "0-0-0", "NFC West", "2-0-0",
                          "Turf", "0-0-0", "22.0", "18.0", "2"}));
    const QString html = ReportEngine::toHtml(report);
    QVERIFY(html.contains(QStringLiteral("<h2 align=\"center\">Kelvaro Team Matchups</h2>")));
    // One table for the week, each game headed by a row across it.
    QCOMPARE(html.count(QStringLiteral("<thead>")), 1);
    QVERIFY(html.contains(
        QStringLiteral("<td colspan=\"13\"><b>St. Louis at Buffalo \u2014 series St. Louis: 1-2-0 "
                       "\u2014 our line: Buffalo \u22122.9 \u2014 Buffalo win: 59.0% \u2014 "
                       "market: no line</b></td>")));
    QVERIFY(html.contains(QStringLiteral(
        "<b>Miami at Green Bay \u2014 series Miami: 3-0-1 \u2014 our line: Green Bay "
        "\u22120.1 \u2014 Green Bay win: 50.3% \u2014 market: Miami \u22123, edge "
        "+3.1, pick Green Bay \u2014 total 44.5, ours 40.0: Under</b>")));
    QVERIFY(!html.contains(QStringLiteral("Buffalo at Miami")));
}

QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
