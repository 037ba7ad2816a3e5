#include "ReportFixture.h"

#include "bets/BetBook.h"
#include "bets/BetSettings.h"
#include "reports/Ratings.h"
#include "reports/ReportChart.h"
#include "schedule/ScheduleImport.h"
#include "store/CsvTable.h"
#include "store/WholeFile.h"

#include <QMap>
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
    void betRecord();
    void betRecordWithoutBets();
};

namespace {

struct FileGame
{
    int week;
    QString away;
    QString home;
    int awayScore;
    int homeScore;
    double spread;
    bool neutral;
};

// The 2023 regular season's games as the file gives them, team codes read as names.
QVector<FileGame> regularSeason2023(const QVector<League::Team> &teams)
{
    QHash<QString, QString> name;
    for (const League::Team &team : teams)
        name.insert(team.abbr, team.name);
    const QString path = TestSeason::gamesFile(2023);
    const CsvTable table(
        WholeFile::read(path, QStringLiteral("The season file"), ScheduleImport::MaxFileBytes),
        path, {QStringLiteral("game_type")});
    QVector<FileGame> games;
    for (const CsvTable::Row &row : table.rows()) {
        const auto cell = [&](const char *column) {
            return table.cell(row, QString::fromLatin1(column));
        };
        if (cell("game_type") != QLatin1String("REG"))
            continue;
        games << FileGame{cell("week").toInt(),
                          name.value(cell("away_team")),
                          name.value(cell("home_team")),
                          cell("away_score").toInt(),
                          cell("home_score").toInt(),
                          cell("spread_line").toDouble(),
                          cell("location") == QLatin1String("Neutral")};
    }
    return games;
}

// The home edge: the home margins off neutral sites with the era's edge of 2023 as 256 more.
double homeEdgeOf(const QVector<FileGame> &games)
{
    double margins = 0;
    int count = 0;
    for (const FileGame &g : games) {
        if (!g.neutral) {
            margins += g.homeScore - g.awayScore;
            ++count;
        }
    }
    const double era = 2.55 + (2023.0 - 2000) / 24 * (1.75 - 2.55);
    return (margins + era * 256) / (count + 256);
}

// The power ratings solved as a linear system: (games + k) r - (sum of opponents' r) = the sum of
// margins net of the home edge.
QHash<QString, double> solvedPower(const QVector<FileGame> &games, double k, double homeEdge)
{
    QHash<QString, int> index;
    for (const FileGame &g : games) {
        for (const QString &team : {g.away, g.home}) {
            if (!index.contains(team))
                index.insert(team, int(index.size()));
        }
    }
    const int n = int(index.size());
    QVector<QVector<double>> a(n, QVector<double>(n + 1, 0));
    for (int i = 0; i < n; ++i)
        a[i][i] = k;
    for (const FileGame &g : games) {
        const int h = index.value(g.home), w = index.value(g.away);
        const double margin = g.homeScore - g.awayScore - (g.neutral ? 0 : homeEdge);
        a[h][h] += 1;
        a[w][w] += 1;
        a[h][w] -= 1;
        a[w][h] -= 1;
        a[h][n] += margin;
        a[w][n] -= margin;
    }
    for (int c = 0; c < n; ++c) { // Gauss-Jordan; the matrix is diagonally dominant
        for (int r = 0; r < n; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c] / a[c][c];
            for (int j = c; j <= n; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    QHash<QString, double> power;
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        power.insert(it.key(), a[it.value()][n] / a[it.value()][it.value()]);
    return power;
}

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

WeekFigures expectedWeek(const QVector<FileGame> &before, const QVector<FileGame> &week)
{
    const double homeEdge = homeEdgeOf(before);
    const QHash<QString, double> power = solvedPower(before, 7.5, homeEdge);
    WeekFigures f;
    for (const FileGame &g : week) {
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
    const QVector<FileGame> games = regularSeason2023(teams);
    QMap<int, QVector<FileGame>> weeks;
    for (const FileGame &g : games) {
        season.exec(
            QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, homescore) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {g.week, g.away, g.awayScore, g.home, g.homeScore});
        weeks[g.week] << g;
    }

    const Report report =
        ReportEngine::produce(season.path(), QStringLiteral("Model_Record.rpt"), QString());
    QCOMPARE(report.table.rows.size(), 18 + 1); // each week, then the season
    QVector<FileGame> before;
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
    QVERIFY(
        ReportEngine::toHtml(report).contains(QStringLiteral("<img src=\"data:image/png;base64,")));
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
    const ReportChart::Chart chart(report.definition.chart, report.table);
    QCOMPARE(chart.size(), 3);

    const QList<QByteArray> csv = ReportEngine::toCsv(report).split('\n');
    QCOMPARE(csv.at(0).trimmed(), QByteArray("section,Bets on,Bets,W-L-P,Open,Staked,Net,Return on "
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
