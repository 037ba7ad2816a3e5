#include "ReportFixture.h"
#include "support/ReferenceRatings.h"

#include "bets/BetBook.h"
#include "bets/BetSettings.h"
#include "entry/SeasonLedger.h"
#include "entry/SeasonVerification.h"
#include "entry/WeeklyCycle.h"
#include "reports/Ratings.h"
#include "reports/ReportChart.h"
#include "reports/ReportPages.h"
#include "schedule/ScheduleImport.h"
#include "store/CsvTable.h"
#include "store/OpenSeason.h"
#include "store/ShippedData.h"
#include "support/BoxScoreFixture.h"

#include <QBuffer>
#include <QMap>
#include <QPdfWriter>
#include <QSettings>
#include <QTest>
#include <cmath>

// The record of our lines against the market, each team against the spread and the total, and the
// bettor's own record.
class tst_BettingReports : public QObject
{
    Q_OBJECT
private slots:
    void modelRecordHasNoHindsight();
    void atsAndTotals();
    void everyReportCountsTheOneAnswer();
    void correctedScoreUnansweredKeepsTheLinesAnswer_data();
    void correctedScoreUnansweredKeepsTheLinesAnswer();
    void answersKeptByGameNotByJoinedNames();
    void betRecord();
    void betRecordWithoutBets();
};

namespace {

using ReferenceRatings::Game;

void addLine(const TestSeason &season, int week, const char *away, const char *home, double spread,
             double total)
{
    season.exec(QStringLiteral(
                    "INSERT INTO lines (week, away, home, spread, total) VALUES (?, ?, ?, ?, ?)"),
                {week, QString::fromLatin1(away), QString::fromLatin1(home), spread, total});
}

double phi(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

struct WeekFigures
{
    int games = 0, wins = 0, losses = 0, pushes = 0, favourites = 0, favouriteWon = 0;
    double ourError = 0, marketError = 0, ourBrier = 0, marketBrier = 0;
};

WeekFigures expectedWeek(const QVector<Game> &before, const QVector<Game> &week)
{
    const double homeEdge = ReferenceRatings::homeEdge(before);
    const QHash<QString, double> power = ReferenceRatings::power(before, 7, homeEdge);
    WeekFigures f;
    for (const Game &g : week) {
        const double ours = power.value(g.home) - power.value(g.away) + (g.neutral ? 0 : homeEdge);
        const double result = g.homeScore - g.awayScore;
        ++f.games;
        const double edge = ours - g.spread;
        // No pick for a team that has not played yet.
        if (std::abs(edge) >= 3 && power.contains(g.home) && power.contains(g.away)) {
            const double covered = result - g.spread; // > 0: the home team covered
            if (covered == 0)
                ++f.pushes;
            else if ((covered > 0) == (edge > 0))
                ++f.wins;
            else
                ++f.losses;
        }
        if (ours != 0) {
            ++f.favourites;
            f.favouriteWon += (ours > 0 && result > 0) || (ours < 0 && result < 0);
        }
        f.ourError += std::abs(ours - result);
        f.marketError += std::abs(g.spread - result);
        const double won = result > 0 ? 1 : result < 0 ? 0 : 0.5;
        f.ourBrier += std::pow(phi(ours / 12.75) - won, 2);
        f.marketBrier += std::pow(phi(g.spread / 12.5) - won, 2);
    }
    return f;
}

double figure(const Report &report, int row, const char *field)
{
    return report.table.rows.at(row).at(report.table.column(QString::fromLatin1(field))).toDouble();
}

} // namespace

void tst_BettingReports::modelRecordHasNoHindsight()
{
    const QVector<League::Team> teams = TestSeason::league(2023);
    TestSeason season(teams);
    ScheduleImport::store(season.db(),
                          ScheduleImport::readSeason(TestSeason::gamesFile(2023), 2023));
    const QVector<Game> games = ReferenceRatings::regularSeason2023(teams);
    QMap<int, QVector<Game>> weeks;
    for (const Game &g : games) {
        season.exec(
            QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, homescore) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {g.week, g.away, g.awayScore, g.home, g.homeScore});
        weeks[g.week] << g;
    }

    const Report report =
        ReportEngine::produce(season.path(), QStringLiteral("Model_Record.rpt"), QString());
    QCOMPARE(report.table.rows.size(), 18 + 1); // each week, then the season
    QVector<Game> before;
    WeekFigures season2023;
    int row = 0;
    for (auto week = weeks.cbegin(); week != weeks.cend(); ++week, ++row) {
        const WeekFigures f = expectedWeek(before, week.value());
        const QString label = QStringLiteral("Week %1").arg(week.key());
        QCOMPARE(report.table.rows.at(row).at(0).toString(), label);
        QCOMPARE(figure(report, row, "games"), double(f.games));
        QCOMPARE(QVector<double>({figure(report, row, "pickw"), figure(report, row, "pickl"),
                                  figure(report, row, "pickp")}),
                 QVector<double>({double(f.wins), double(f.losses), double(f.pushes)}));
        QVERIFY2(std::abs(figure(report, row, "favouritewon") -
                          double(f.favouriteWon) / f.favourites) < 1e-9,
                 qPrintable(label));
        QVERIFY2(std::abs(figure(report, row, "ourmae") - f.ourError / f.games) < 1e-4,
                 qPrintable(label));
        QVERIFY2(std::abs(figure(report, row, "marketmae") - f.marketError / f.games) < 1e-9,
                 qPrintable(label));
        QVERIFY2(std::abs(figure(report, row, "ourbrier") - f.ourBrier / f.games) < 1e-5,
                 qPrintable(label));
        QVERIFY2(std::abs(figure(report, row, "marketbrier") - f.marketBrier / f.games) < 1e-9,
                 qPrintable(label));
        season2023.wins += f.wins;
        season2023.losses += f.losses;
        season2023.games += f.games;
        season2023.ourError += f.ourError;
        QVERIFY2(std::abs(figure(report, row, "net") -
                          (season2023.wins - 1.1 * season2023.losses)) < 1e-9,
                 qPrintable(label));
        before << week.value();
    }
    QCOMPARE(report.table.rows.at(row).at(0).toString(), QStringLiteral("Season"));
    QCOMPARE(figure(report, row, "games"), double(season2023.games));
    QCOMPARE(figure(report, row, "pickw"), double(season2023.wins));
    QVERIFY(season2023.wins > 10 && season2023.losses > 10); // the threshold picks games
    QVERIFY(std::abs(figure(report, row, "ourmae") - season2023.ourError / season2023.games) <
            1e-4);
    // Week 1 has no games before it and the season no prior: our line is the home edge alone,
    // and no pick is made on it.
    QCOMPARE(expectedWeek({}, weeks.value(1)).favourites, 16);
    QCOMPARE(figure(report, 0, "pickw") + figure(report, 0, "pickl"), 0.0);
    // The calibration chart: every game once for each side, in the HTML and on the pages.
    const ReportTable *bins = report.table.sideTable(QStringLiteral("calibration"));
    QVERIFY(bins);
    QCOMPARE(bins->rows.size(), 2 * 10);
    QMap<QString, double> binned;
    for (const QVector<QVariant> &bin : bins->rows)
        binned[bin.at(bins->column(QStringLiteral("side"))).toString()] +=
            bin.at(bins->column(QStringLiteral("games"))).toDouble();
    QCOMPARE(binned.value(QStringLiteral("Ours")), double(season2023.games));
    QCOMPARE(binned.value(QStringLiteral("Market")), double(season2023.games));
    QCOMPARE(
        ReportEngine::toHtml(report).count(QStringLiteral("<img src=\"data:image/png;base64,")), 2);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(ReportEngine::PrintResolution);
    writer.setPageLayout(ReportEngine::pageLayout(report));
    QStringList printed;
    for (const Drawing &page : ReportPages::layOut(report, &writer))
        printed << page.textLines();
    const QString text = printed.join(QLatin1Char('\n'));
    QVERIFY(text.contains(QStringLiteral("Calibration: the home team's chance")));
    QVERIFY(text.contains(QStringLiteral("Home team won (%)")));
    QVERIFY(text.contains(QStringLiteral("Market")));
    QVERIFY(text.contains(QStringLiteral("Ours")));
}

void tst_BettingReports::atsAndTotals()
{
    TestSeason season;
    fillFixtureSeason(season);
    // Miami by 3; Buffalo wins by 8; 40 points: under.
    addLine(season, 1, "Buffalo", "Miami", 3, 41);
    // Miami wins by 14, covers; 40 points: push.
    addLine(season, 2, "Green Bay", "Miami", 7, 40);
    // Buffalo by 1; a tie: Green Bay covers; 40: over.
    addLine(season, 2, "Buffalo", "Green Bay", -1, 38);

    const Report report =
        ReportEngine::produce(season.path(), QStringLiteral("ATS_Totals.rpt"), QString());
    QCOMPARE(reportColumn(report, QStringLiteral("Team")),
             (QStringList{"Buffalo", "Miami", "Green Bay", "St. Louis"}));
    QCOMPARE(reportRow(report, QStringLiteral("Buffalo")),
             (QStringList{"Buffalo", "2", "1-1-0", "0-0-0", "1-1-0", "0-1-0", "1-0-0", "1-0-0",
                          "1-1-0", "5.0"}));
    QCOMPARE(reportRow(report, QStringLiteral("Miami")),
             (QStringList{"Miami", "2", "1-1-0", "1-1-0", "0-0-0", "1-1-0", "0-0-0", "0-1-0",
                          "0-1-1", "-2.0"}));
    QCOMPARE(reportRow(report, QStringLiteral("Green Bay")),
             (QStringList{"Green Bay", "2", "1-1-0", "1-0-0", "0-1-0", "0-0-0", "1-1-0", "0-0-0",
                          "1-0-1", "-3.0"}));
    QCOMPARE(reportRow(report, QStringLiteral("St. Louis")),
             (QStringList{"St. Louis", "0", "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0",
                          "0-0-0", ReportEngine::missing()}));
}

// A game whose line changed the side that covered once its score was corrected, a game without a
// line answered by the user, and one left unanswered: Power Rankings, Predictions and ATS & Totals
// count the same answers.
void tst_BettingReports::everyReportCountsTheOneAnswer()
{
    TestSeason files;
    files.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    files.setGame(1, 2, QStringLiteral("Green Bay"), QStringLiteral("St. Louis"));
    files.setGame(2, 1, QStringLiteral("Buffalo"), QStringLiteral("Green Bay"));
    files.setGame(2, 2, QStringLiteral("St. Louis"), QStringLiteral("Miami"));
    files.exec(QStringLiteral("INSERT INTO lines (week, away, home, spread, neutral) "
                              "VALUES (1, 'Buffalo', 'Miami', 3, 1)"));
    OpenSeason season;
    season.open(files.path(), ShippedData::path(QStringLiteral("reports")));
    WeeklyCycle cycle(season);
    cycle.load();
    const auto post = [&](int awayScore, int homeScore) {
        QHash<QString, QString> texts = validBoxScore();
        texts.insert(QStringLiteral("AwayScore"), QString::number(awayScore));
        texts.insert(QStringLiteral("HomeScores"), QString::number(homeScore));
        const BoxScore::Game game =
            BoxScore::read(texts, cycle.slot().away, cycle.slot().home).game;
        cycle.PostGame([&] { return std::optional(game); });
    };
    post(21, 20);
    cycle.answer(SpreadCounters::Answer::AwayCovered); // as the line of 3 says
    post(17, 10);
    cycle.answer(SpreadCounters::Answer::Push); // no line: the user's answer
    cycle.load();                               // the week is over; week 2 is next
    post(24, 3);
    cycle.dismiss(); // Buffalo at Green Bay stays unanswered
    // Buffalo scored 14, not 21: by the line Miami covered.
    QHash<QString, QString> corrected = validBoxScore();
    corrected.insert(QStringLiteral("AwayScore"), QStringLiteral("14"));
    cycle.correct(
        *SeasonLedger::find(files.db(), 1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami")),
        BoxScore::read(corrected, QStringLiteral("Buffalo"), QStringLiteral("Miami")).game);
    QCOMPARE(cycle.question()->suggested, std::optional(SpreadCounters::Answer::HomeCovered));
    cycle.answer(SpreadCounters::Answer::HomeCovered);

    const QMap<QString, QString> expected = {
        {QStringLiteral("Buffalo"), QStringLiteral("0-1-0")},
        {QStringLiteral("Miami"), QStringLiteral("1-0-0")},
        {QStringLiteral("Green Bay"), QStringLiteral("0-0-1")},
        {QStringLiteral("St. Louis"), QStringLiteral("0-0-1")}};
    const Report power =
        ReportEngine::produce(files.path(), QStringLiteral("Power.rpt"), QString());
    const Report ats =
        ReportEngine::produce(files.path(), QStringLiteral("ATS_Totals.rpt"), QString());
    const Report predictions =
        ReportEngine::produce(files.path(), QStringLiteral("Prediction.rpt"), QString());
    // Each team's figure under `heading`.
    const auto byTeam = [](const Report &report, const QString &heading) {
        const QStringList teams = reportColumn(report, QStringLiteral("Team"));
        const QStringList figures = reportColumn(report, heading);
        QMap<QString, QString> figure;
        for (int row = 0; row < teams.size(); ++row)
            figure.insert(teams.at(row), figures.value(row));
        return figure;
    };
    const QMap<QString, QString> fromPower = byTeam(power, QStringLiteral("ATS W-L-P"));
    const QMap<QString, QString> fromAts = byTeam(ats, QStringLiteral("ATS"));
    QMap<QString, QString> fromPredictions;
    const QStringList away = reportColumn(predictions, QStringLiteral("Away"));
    const QStringList home = reportColumn(predictions, QStringLiteral("Home"));
    const QStringList awayAts = reportColumn(predictions, QStringLiteral("Away ATS"));
    const QStringList homeAts = reportColumn(predictions, QStringLiteral("Home ATS"));
    for (int row = 0; row < away.size(); ++row) {
        fromPredictions.insert(away.at(row), awayAts.value(row));
        fromPredictions.insert(home.value(row), homeAts.value(row));
    }
    QCOMPARE(fromPower, expected);
    QCOMPARE(fromAts, expected);
    QCOMPARE(fromPredictions, expected);
    // The neutral site counts for neither team at home or on the road; the game without a line
    // counts at its home and on its road.
    const QMap<QString, QString> atHome = byTeam(ats, QStringLiteral("Home"));
    const QMap<QString, QString> onRoad = byTeam(ats, QStringLiteral("Road"));
    QCOMPARE(atHome.value(QStringLiteral("Miami")), QStringLiteral("0-0-0"));
    QCOMPARE(onRoad.value(QStringLiteral("Buffalo")), QStringLiteral("0-0-0"));
    QCOMPARE(atHome.value(QStringLiteral("St. Louis")), QStringLiteral("0-0-1"));
    QCOMPARE(onRoad.value(QStringLiteral("Green Bay")), QStringLiteral("0-0-1"));
    for (const Report *report : {&power, &ats, &predictions})
        QVERIFY2(report->subtitle.endsWith(QStringLiteral("; 1 game without a spread answer")),
                 qPrintable(report->subtitle));
}

void tst_BettingReports::correctedScoreUnansweredKeepsTheLinesAnswer_data()
{
    QTest::addColumn<bool>("closed"); // else the program stops with the question open
    QTest::newRow("question closed") << true;
    QTest::newRow("question left open") << false;
}

// A correction whose score turns the side that covered the line, its question asked again and
// not answered: the answer kept is the line's, so the reports and the verification agree.
void tst_BettingReports::correctedScoreUnansweredKeepsTheLinesAnswer()
{
    QFETCH(bool, closed);
    TestSeason files;
    files.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    addLine(files, 1, "Buffalo", "Miami", 3, 44.5);
    OpenSeason season;
    season.open(files.path(), ShippedData::path(QStringLiteral("reports")));
    {
        WeeklyCycle cycle(season);
        cycle.load();
        QHash<QString, QString> texts = validBoxScore();
        texts.insert(QStringLiteral("AwayScore"), QStringLiteral("10"));
        texts.insert(QStringLiteral("HomeScores"), QStringLiteral("24"));
        const BoxScore::Game game =
            BoxScore::read(texts, cycle.slot().away, cycle.slot().home).game;
        cycle.PostGame([&] { return std::optional(game); });
        cycle.answer(SpreadCounters::Answer::HomeCovered);
        QHash<QString, QString> corrected = texts;
        corrected.insert(QStringLiteral("AwayScore"), QStringLiteral("23")); // Miami by 1
        cycle.correct(
            *SeasonLedger::find(files.db(), 1, 1, QStringLiteral("Buffalo"),
                                QStringLiteral("Miami")),
            BoxScore::read(corrected, QStringLiteral("Buffalo"), QStringLiteral("Miami")).game);
        if (closed)
            cycle.dismiss();
    }

    const auto kept =
        SeasonLedger::find(files.db(), 1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    QCOMPARE(kept->answer, std::optional(SpreadCounters::Answer::AwayCovered));
    const SeasonVerification::Findings findings = SeasonVerification::verify(files.db());
    QVERIFY2(findings.answersAgainstLines.isEmpty(),
             qPrintable(findings.answersAgainstLines.join(QLatin1Char('\n'))));
    QVERIFY(findings.differences.isEmpty());
    const Report power =
        ReportEngine::produce(files.path(), QStringLiteral("Power.rpt"), QString());
    const Report ats =
        ReportEngine::produce(files.path(), QStringLiteral("ATS_Totals.rpt"), QString());
    for (const auto &[team, record] :
         {std::pair{"Buffalo", "1-0-0"}, std::pair{"Miami", "0-1-0"}}) {
        const QString name = QString::fromLatin1(team);
        QCOMPARE(reportRow(power, name).value(12), QString::fromLatin1(record));
        QCOMPARE(reportRow(ats, name).value(2), QString::fromLatin1(record));
    }
}

// Two games of one week whose teams joined by "|" read alike, answered differently by the user:
// each team's record against the spread counts its own game's answer.
void tst_BettingReports::answersKeptByGameNotByJoinedNames()
{
    TestSeason files(TestSeason::lookAlikeLeague());
    files.setGame(1, 1, QStringLiteral("A|B"), QStringLiteral("C"));
    files.setGame(1, 2, QStringLiteral("A"), QStringLiteral("B|C"));
    OpenSeason season;
    season.open(files.path(), ShippedData::path(QStringLiteral("reports")));
    WeeklyCycle cycle(season);
    cycle.load();
    for (const SpreadCounters::Answer answer :
         {SpreadCounters::Answer::HomeCovered, SpreadCounters::Answer::AwayCovered}) {
        const BoxScore::Game game =
            BoxScore::read(validBoxScore(), cycle.slot().away, cycle.slot().home).game;
        cycle.PostGame([&] { return std::optional(game); });
        cycle.answer(answer);
    }
    const Report ats =
        ReportEngine::produce(files.path(), QStringLiteral("ATS_Totals.rpt"), QString());
    QCOMPARE(reportRow(ats, QStringLiteral("C")).value(2), QStringLiteral("1-0-0"));
    QCOMPARE(reportRow(ats, QStringLiteral("A|B")).value(2), QStringLiteral("0-1-0"));
    QCOMPARE(reportRow(ats, QStringLiteral("A")).value(2), QStringLiteral("1-0-0"));
    QCOMPARE(reportRow(ats, QStringLiteral("B|C")).value(2), QStringLiteral("0-1-0"));
}

namespace {

// The fixture's games on the schedule and in the market, with bets on them: settled ones of weeks
// 1 and 2 at various prices and books, and an open one of week 3.
void placeFixtureBets(const TestSeason &season)
{
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.setGame(2, 1, QStringLiteral("Green Bay"), QStringLiteral("Miami"));
    season.setGame(2, 2, QStringLiteral("Buffalo"), QStringLiteral("Green Bay"));
    addLine(season, 1, "Buffalo", "Miami", 3, 41);
    addLine(season, 2, "Green Bay", "Miami", 7, 40);
    addLine(season, 2, "Buffalo", "Green Bay", -1, 38);
    const auto bet = [&](int week, const char *away, const char *home, Bet::Market market,
                         Bet::Side side, std::optional<double> number, double price, double stake,
                         const char *book) {
        Bet::Wager w;
        w.week = week;
        w.away = QString::fromLatin1(away);
        w.home = QString::fromLatin1(home);
        w.market = market;
        w.side = side;
        w.number = number;
        w.price = price;
        w.stake = stake;
        w.book = QString::fromLatin1(book);
        BetBook::add(season.db(), w);
    };
    using M = Bet::Market;
    using S = Bet::Side;
    // Week 1, Buffalo 24 at Miami 16; closing Miami by 3, total 41.
    bet(1, "Buffalo", "Miami", M::Spread, S::Away, 3.5, -110, 110, "Alpha"); // +100, clv +0.5
    bet(1, "Buffalo", "Miami", M::Total, S::Under, 42, -105, 105, "Beta");   // +100, clv +1
    bet(1, "Buffalo", "Miami", M::Moneyline, S::Home, {}, 150, 50, "Alpha"); // -50
    // Week 2, Green Bay 13 at Miami 27 (Miami by 7, total 40) and Buffalo 20 at Green Bay 20
    // (Buffalo by 1).
    bet(2, "Green Bay", "Miami", M::Spread, S::Home, -7, -110, 66, "Beta");       // +60, clv 0
    bet(2, "Green Bay", "Miami", M::Total, S::Over, 40, -110, 22, "");            // push, clv 0
    bet(2, "Buffalo", "Green Bay", M::Spread, S::Away, -1.5, -120, 100, "Alpha"); // -100, -0.5
    bet(2, "Buffalo", "Green Bay", M::Moneyline, S::Away, {}, 200, 20, "Alpha");  // push
    // Week 3, unposted; closing Miami by 3.
    bet(3, "Miami", "Green Bay", M::Spread, S::Away, -2, -110, 110, "Beta"); // open, clv +1
}

} // namespace

void tst_BettingReports::betRecord()
{
    TestSeason season;
    fillFixtureSeason(season);
    placeFixtureBets(season);
    QSettings().setValue(QString::fromLatin1(BetSettings::StartingBankrollKey), 500);

    const Report report =
        ReportEngine::produce(season.path(), QStringLiteral("Bet_Record.rpt"), QString());
    const QString none = ReportEngine::missing();
    const QString key = QStringLiteral("Bets on");
    const QVector<QStringList> expected = {
        // bets, W-L-P, open, staked, net, return, average clv, bankroll
        {"Week 1", "3", "2-1-0", "0", "265.00", "150.00", "56.6%", "0.75", "650.00"},
        {"Week 2", "4", "1-1-2", "0", "208.00", "-40.00", "-19.2%", "-0.17", "610.00"},
        {"Week 3", "1", "0-0-0", "1", "0.00", "0.00", none, "1.00", "610.00"},
        {"Season", "8", "3-2-2", "1", "473.00", "110.00", "23.3%", "0.33", none},
        {"spread", "4", "2-1-0", "1", "276.00", "60.00", "21.7%", "0.25", none},
        {"total", "2", "1-0-1", "0", "127.00", "100.00", "78.7%", "0.50", none},
        {"moneyline", "2", "0-1-1", "0", "70.00", "-50.00", "-71.4%", none, none},
        {"(no book)", "1", "0-0-1", "0", "22.00", "0.00", "0.0%", "0.00", none},
        {"Alpha", "4", "1-2-1", "0", "280.00", "-50.00", "-17.9%", "0.00", none},
        {"Beta", "3", "2-0-0", "1", "171.00", "160.00", "93.6%", "0.67", none},
    };
    QStringList order;
    for (const QStringList &row : expected) {
        QCOMPARE(reportRow(report, row.first(), key), row);
        order << row.first();
    }
    QCOMPARE(reportColumn(report, key), order);
    QVERIFY2(report.table.note.contains(QStringLiteral("starts at 500.00")),
             qPrintable(report.table.note));
    QVERIFY(report.table.note.contains(QStringLiteral("1 of 8 bets are open")));

    // The chart has the bankroll of each week, and neither the season's row nor the splits.
    QCOMPARE(report.definition.charts.size(), 1);
    const ReportChart::Chart chart(report.definition.charts.first(), report.table);
    QCOMPARE(chart.size(), 3);

    const QList<QByteArray> csv = ReportEngine::toCsv(report).split('\n');
    QCOMPARE(csv.at(0).trimmed(),
             CsvTable::ByteOrderMark +
                 QByteArray("section,Bets on,Bets,W-L-P,Open,Staked,Net,Return on "
                            "Stakes,Avg CLV (points),Bankroll"));
    QVERIFY2(csv.contains("By week,Week 2,4,1-1-2,0,208.00,-40.00,-19.2,-0.17,610.00\r"),
             csv.at(2).constData());
    QVERIFY(csv.contains("By book,Beta,3,2-0-0,1,171.00,160.00,93.6,0.67,\r"));
}

void tst_BettingReports::betRecordWithoutBets()
{
    TestSeason season;
    fillFixtureSeason(season);
    const Report report =
        ReportEngine::produce(season.path(), QStringLiteral("Bet_Record.rpt"), QString());
    QVERIFY(report.table.rows.isEmpty());
    QVERIFY(ReportEngine::toHtml(report).contains(QStringLiteral("No bet has been placed yet.")));
}

QTEST_MAIN(tst_BettingReports)
#include "tst_bettingreports.moc"
