#include "ReportFixture.h"
#include "support/RestDays.h"

#include "lines/LineEdge.h"
#include "reports/ModelRecord.h"
#include "reports/Ratings.h"
#include "reports/SeasonPrior.h"

#include <QTest>
#include <cmath>

// The rating model's parts: the prior, the site, the market's chances and the verdict.
class tst_Model : public QObject
{
    Q_OBJECT
private slots:
    void priorIsTheLeastSquaresSolution();
    void priorTakesItsOwnEraHomeEdge();
    void franchisesMapToTodaysCodes_data();
    void franchisesMapToTodaysCodes();
    void neutralSiteHasNoHomeEdge();
    void blowoutsAreCappedInThePowerRating_data();
    void blowoutsAreCappedInThePowerRating();
    void daysOfRest();
    void moneylinesWithoutTheMargin();
    void verdict_data();
    void verdict();
    void calibrationBins();
    void priorTableIsShownAndUsed();
};

void tst_Model::priorIsTheLeastSquaresSolution()
{
    // Four teams, k = 2, no home edge: A beat B by 6 and C by 3 (two games); priors A 2, B 0,
    // C -1, D 1 (D has not played). Normal equations (games + k) r - sum of opponents' r =
    // margin sum + k prior:
    //   A: 4 rA - rB - rC = 9 + 4     B: 3 rB - rA = -6     C: 3 rC - rA = -3 - 2
    //   D: 2 rD = 2
    // From B and C: rB = (rA - 6) / 3, rC = (rA - 5) / 3; then 4 rA - (2 rA - 11) / 3 = 13,
    // so rA = 2.8, rB = -1.0667, rC = -0.7333, rD = 1; their mean 0.5 is taken off.
    Ratings::Fit fit;
    for (Ratings::Game g : {Ratings::Game{"B", 10, "A", 16}, Ratings::Game{"C", 14, "A", 17}}) {
        g.neutral = true;
        fit.add(g);
    }
    const Ratings::Prior prior = {{"A", 2}, {"B", 0}, {"C", -1}, {"D", 1}};
    const QHash<QString, double> r = fit.power(prior, 2, 0);
    const QHash<QString, double> expected = {
        {"A", 2.8 - 0.5}, {"B", -3.2 / 3 - 0.5}, {"C", -2.2 / 3 - 0.5}, {"D", 1 - 0.5}};
    QCOMPARE(r.size(), 4);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(std::abs(r.value(it.key()) - it.value()) < 1e-9, qPrintable(it.key()));
    // Without a prior a team that has not played is not rated at all.
    QVERIFY(!fit.power({}, 2, 0).contains(QStringLiteral("D")));
}

void tst_Model::priorTakesItsOwnEraHomeEdge()
{
    // A beat B by 6 at home: the home edge h = (6 + w era) / (1 + w), and with the mean at 0,
    // (1 + k) rA - rB = 6 - h and rB = -rA, so rA = (6 - h) / (2 + k), kept at 0.8.
    const QVector<Ratings::Game> season = {{"B", 0, "A", 6}};
    for (const int year : {1999, 2024}) {
        const double era = Ratings::eraHomeEdge(year);
        const double h = (6 + Ratings::HomeEdgeGames * era) / (1 + Ratings::HomeEdgeGames);
        const double expected = Ratings::PriorKept * (6 - h) / (2 + Ratings::ShrinkageGames);
        const Ratings::Prior prior = SeasonPrior::regressed(season, year);
        QVERIFY2(std::abs(prior.value(QStringLiteral("A")) - expected) < 1e-9,
                 qPrintable(QString::number(year)));
        QVERIFY(std::abs(prior.value(QStringLiteral("B")) + expected) < 1e-9);
    }
    // The earlier era's larger edge leaves less of the win to A.
    QVERIFY(SeasonPrior::regressed(season, 1999).value(QStringLiteral("A")) <
            SeasonPrior::regressed(season, 2024).value(QStringLiteral("A")));
}

void tst_Model::franchisesMapToTodaysCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("today");
    QTest::newRow("Oakland") << "OAK"
                             << "LV";
    QTest::newRow("San Diego") << "SD"
                               << "LAC";
    QTest::newRow("St. Louis") << "STL"
                               << "LA";
    QTest::newRow("a team that stayed") << "BUF"
                                        << "BUF";
}

void tst_Model::franchisesMapToTodaysCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, today);
    QCOMPARE(SeasonPrior::currentCode(code), today);
    // A game of the old code is the team of today's league.
    const QVector<League::Team> teams = {{"Las Vegas", "LV", "AFC West", "Grass", {}},
                                         {"Los Angeles Chargers", "LAC", "AFC West", "Grass", {}},
                                         {"Los Angeles Rams", "LA", "NFC West", "Grass", {}},
                                         {"Buffalo", "BUF", "AFC East", "Turf", {}}};
    const QByteArray file = "season,week,away_team,away_score,home_team,home_score\n"
                            "2015,1,BUF,20,OAK,13\n2015,1,SD,20,STL,27\n2016,1,BUF,0,LV,1\n";
    const QVector<Ratings::Game> games = SeasonPrior::gamesOf(file, "games.csv", teams, 2015);
    QCOMPARE(games.size(), 2);
    QCOMPARE(games.at(0).home, QStringLiteral("Las Vegas"));
    QCOMPARE(games.at(1).away, QStringLiteral("Los Angeles Chargers"));
    QCOMPARE(games.at(1).home, QStringLiteral("Los Angeles Rams"));
}

void tst_Model::neutralSiteHasNoHomeEdge()
{
    // Two equal teams split two home games by 4 each; on a neutral site B beats A by 10.
    Ratings::Game neutral{"A", 20, "B", 30};
    neutral.neutral = true;
    const QVector<Ratings::Game> games = {{"A", 20, "B", 24}, {"B", 20, "A", 24}, neutral};
    Ratings::Settings settings;
    settings.eraHomeEdge = 3;
    settings.homeEdgeGames = 2;
    const Ratings::LineModel model(games, {}, settings);
    // The home edge is (4 + 4 + 3 x 2) / (2 + 2), the neutral game not counted.
    QCOMPARE(model.homeEdge(), 3.5);
    QCOMPARE(model.line("A", "B", true), model.power("B") - model.power("A"));
    QCOMPARE(model.line("A", "B", false), model.line("A", "B", true) + 3.5);
    // The neutral win counts in full for B: nothing of it is taken as B's home edge.
    QVERIFY(model.power("B") > model.power("A"));
    Ratings::Game atHome = neutral;
    atHome.neutral = false;
    const Ratings::LineModel asHome({games.at(0), games.at(1), atHome}, {}, settings);
    QVERIFY(model.power("B") - model.power("A") > asHome.power("B") - asHome.power("A"));
}

void tst_Model::blowoutsAreCappedInThePowerRating_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<double>("counted");
    QTest::newRow("a blowout counts as the cap") << 50 << Ratings::MarginCap;
    QTest::newRow("a road blowout too") << -45 << -Ratings::MarginCap;
    QTest::newRow("the cap itself") << 38 << 38.0;
    QTest::newRow("a win below it in full") << 30 << 30.0;
}

void tst_Model::blowoutsAreCappedInThePowerRating()
{
    // A at home to B on a neutral site, k = 1, the mean at 0: 2 rA - rB = m and rB = -rA, so
    // rA = m / 3 of the margin counted; the Simple Rating System takes it whole, rA = margin / 2.
    QFETCH(int, margin);
    QFETCH(double, counted);
    Ratings::Game game{"B", 0, "A", 0};
    (margin > 0 ? game.homeScore : game.awayScore) = std::abs(margin);
    game.neutral = true;
    Ratings::Fit fit;
    fit.add(game);
    QVERIFY(std::abs(fit.power({}, 1, 0).value(QStringLiteral("A")) - counted / 3) < 1e-9);
    QVERIFY(std::abs(fit.simple().value(QStringLiteral("A")) - margin / 2.0) < 1e-9);
    // A fit with no cap counts every margin whole.
    Ratings::Fit uncapped({game}, 1e9);
    QVERIFY(std::abs(uncapped.power({}, 1, 0).value(QStringLiteral("A")) - margin / 3.0) < 1e-9);
}

void tst_Model::daysOfRest()
{
    const auto game = [](const char *away, const char *home, const char *day) {
        return RestDays::Game{QString::fromLatin1(away), QString::fromLatin1(home),
                              QDate::fromString(QString::fromLatin1(day), Qt::ISODate)};
    };
    // Given out of date order: the Thursday game comes after Sunday's in the list.
    const QVector<RestDays::Game> games = {
        game("B", "A", "2023-09-10"), game("B", "D", "2023-09-17"), game("A", "C", "2023-09-14"),
        game("C", "A", "2023-09-24"), game("A", "B", "2023-10-08"), game("E", "F", "")};
    const QVector<RestDays::Rest> rest = RestDays::of(games);
    using Days = std::optional<int>;
    const QVector<std::pair<Days, Days>> expected = {
        {std::nullopt, std::nullopt},  // first games of both
        {7, std::nullopt},             // B a week on; D's first
        {4, std::nullopt},             // A on a Thursday, four days after its Sunday game
        {10, 10},                      // C and A ten days after the Thursday game
        {14, 21},                      // A off its bye; B three weeks after its last game
        {std::nullopt, std::nullopt}}; // a game without a date
    QCOMPARE(rest.size(), expected.size());
    for (int i = 0; i < rest.size(); ++i) {
        QVERIFY2(rest.at(i).away == expected.at(i).first, qPrintable(QString::number(i)));
        QVERIFY2(rest.at(i).home == expected.at(i).second, qPrintable(QString::number(i)));
    }
}

void tst_Model::moneylinesWithoutTheMargin()
{
    // -150 implies 0.6, +130 implies 0.4348; together 1.0348, the margin taken out in proportion.
    QCOMPARE(LineEdge::impliedProbability(-150), 0.6);
    QVERIFY(std::abs(LineEdge::impliedProbability(130) - 100.0 / 230) < 1e-12);
    const double home = LineEdge::homeWinProbability(130, -150);
    QVERIFY(std::abs(home - 0.6 / (0.6 + 100.0 / 230)) < 1e-12);
    QVERIFY(std::abs(LineEdge::homeWinProbability(-150, 130) - (1 - home)) < 1e-12);
    QCOMPARE(LineEdge::homeWinProbability(-110, -110), 0.5);
}

void tst_Model::calibrationBins()
{
    // Each tenth holds its lower edge; 1 itself falls in the last; a tie counts half a win.
    const QVector<ModelRecord::Forecast> forecasts = {{0.05, 1}, {0.08, 0},   {0.10, 1},
                                                      {0.55, 1}, {0.58, 0.5}, {0.61, 0},
                                                      {1.0, 1},  {0.95, 0},   {0.0, 0}};
    const std::array<ModelRecord::Bin, ModelRecord::CalibrationBins> bins =
        ModelRecord::calibration(forecasts);
    struct Expected
    {
        int bin;
        int games;
        double chance;
        double homeWon;
    };
    const QVector<Expected> expected = {{0, 3, 0.13 / 3, 1.0 / 3},
                                        {1, 1, 0.10, 1},
                                        {5, 2, 0.565, 0.75},
                                        {6, 1, 0.61, 0},
                                        {9, 2, 0.975, 0.5}};
    int games = 0;
    for (const ModelRecord::Bin &bin : bins)
        games += bin.games;
    QCOMPARE(games, forecasts.size());
    for (const Expected &e : expected) {
        const ModelRecord::Bin &bin = bins[size_t(e.bin)];
        QCOMPARE(bin.games, e.games);
        QVERIFY2(std::abs(bin.chance - e.chance) < 1e-12, qPrintable(QString::number(e.bin)));
        QVERIFY2(std::abs(bin.homeWon - e.homeWon) < 1e-12, qPrintable(QString::number(e.bin)));
    }
    QCOMPARE(bins[2].games, 0);
    QCOMPARE(bins[2].chance, 0.0);
}

void tst_Model::verdict_data()
{
    QTest::addColumn<int>("wins");
    QTest::addColumn<int>("losses");
    QTest::addColumn<double>("chance");
    QTest::addColumn<QString>("text");
    QTest::newRow("below the break-even")
        << 58 << 64 << -1.0 << "Our picks 58-64-2: below the break-even; no edge shown.";
    // 11 of 21 is the break-even of 110 staked to win 100 itself: no edge.
    QTest::newRow("at the break-even")
        << 11 << 10 << -1.0 << "Our picks 11-10-2: below the break-even; no edge shown.";
    QTest::newRow("no picks") << 0 << 0 << 1.0 << "Our picks 0-0-2: no decided pick yet.";
    // P(X >= 3) for n = 3 at 0.5238: 0.5238^3.
    QTest::newRow("three of three")
        << 3 << 0 << std::pow(1.1 / 2.1, 3)
        << "Our picks 3-0-2: above the break-even, but a 14% chance by luck alone; no edge shown "
           "yet.";
    QTest::newRow("a long winning record")
        << 70 << 40 << 0.01124684166159032
        << "Our picks 70-40-2: above the break-even, a 1.1% chance by luck alone; an edge shown.";
}

void tst_Model::verdict()
{
    QFETCH(int, wins);
    QFETCH(int, losses);
    QFETCH(double, chance);
    QFETCH(QString, text);
    QCOMPARE(ModelRecord::verdict(wins, losses, 2), text);
    if (chance >= 0)
        QVERIFY(std::abs(ModelRecord::luckChance(wins, losses) - chance) < 1e-9);
    QCOMPARE(ModelRecord::units(wins, losses), wins - 1.1 * losses);
}

void tst_Model::priorTableIsShownAndUsed()
{
    TestSeason season;
    fillFixtureSeason(season);
    const Report without = ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"), {});
    SeasonPrior::write(season.db(), {{"St. Louis", 4, "2024 season of games.csv"},
                                     {"Buffalo", -2, "2024 season of games.csv"}});
    QCOMPARE(SeasonPrior::read(season.db()).value(QStringLiteral("St. Louis")), 4.0);
    const Report with = ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"), {});
    QCOMPARE(reportRow(with, QStringLiteral("St. Louis")).at(10), QStringLiteral("4.0"));
    // A team without games is rated by its prior alone (the ratings then recentred).
    QVERIFY(reportRow(with, QStringLiteral("St. Louis")).at(9) != ReportEngine::missing());
    QCOMPARE(reportRow(without, QStringLiteral("St. Louis")).at(10), ReportEngine::missing());
    // Buffalo's poor prior pulls its rating down; its SRS, of its games only, stays.
    QVERIFY(reportRow(with, QStringLiteral("Buffalo")).at(9).toDouble() <
            reportRow(without, QStringLiteral("Buffalo")).at(9).toDouble());
    QCOMPARE(reportRow(with, QStringLiteral("Buffalo")).at(8),
             reportRow(without, QStringLiteral("Buffalo")).at(8));
}

QTEST_GUILESS_MAIN(tst_Model)
#include "tst_model.moc"
