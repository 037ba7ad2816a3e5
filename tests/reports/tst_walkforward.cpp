#include "support/TestSeason.h"

#include "reports/Ratings.h"
#include "reports/SeasonPrior.h"
#include "schedule/ScheduleImport.h"
#include "store/CsvTable.h"
#include "store/WholeFile.h"

#include <QDate>
#include <QMap>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>

// The walk-forward test that chose the model's settings: over the real seasons kept with the
// tests, for every week from week 2 on (week 1 too with a prior), ratings from the prior and the
// games before that week only predict that week's games with a market line. Each setting the
// program uses has the least error of its grid, the others as they are: the shrinkage, the prior's
// share and the home edge's weight by mean absolute error, the deviations by Brier score. Rest
// (days since each side's last game) is measured too, each season with the effect chosen on the
// others, and stays out of the program while it does not lower the error. The README gives the
// figures.
class tst_WalkForward : public QObject
{
    Q_OBJECT
private slots:
    void settingsHaveTheLeastError();
};

namespace {

struct PlayedGame
{
    int week;
    Ratings::Game game;
    std::optional<double> market; // the closing spread, home favoured by
    Ratings::Rest rest;
};

std::optional<double> marketLine(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The season's games with scores, by week (post-season weeks follow the regular ones in the
// file's own numbering).
QMap<int, QVector<PlayedGame>> playedWeeks(int season)
{
    const QString path = TestSeason::gamesFile(season);
    const CsvTable table(
        WholeFile::read(path, QStringLiteral("The season file"), ScheduleImport::MaxFileBytes),
        path,
        {QStringLiteral("week"), QStringLiteral("away_team"), QStringLiteral("home_team"),
         QStringLiteral("away_score"), QStringLiteral("home_score"), QStringLiteral("spread_line"),
         QStringLiteral("location"), QStringLiteral("gameday")});
    QVector<PlayedGame> played;
    for (const CsvTable::Row &row : table.rows()) {
        const QString away = table.cell(row, QStringLiteral("away_score"));
        const QString home = table.cell(row, QStringLiteral("home_score"));
        if (away.isEmpty() || home.isEmpty() || away == QLatin1String("NA"))
            continue;
        const int week = table.cell(row, QStringLiteral("week")).toInt();
        Ratings::Game game{table.cell(row, QStringLiteral("away_team")), away.toInt(),
                           table.cell(row, QStringLiteral("home_team")), home.toInt(), week};
        game.neutral = table.cell(row, QStringLiteral("location")) == QLatin1String("Neutral");
        game.date = QDate::fromString(table.cell(row, QStringLiteral("gameday")), Qt::ISODate);
        played << PlayedGame{
            week, game, marketLine(table.cell(row, QStringLiteral("spread_line"))), {}};
    }
    QVector<Ratings::Game> games;
    for (const PlayedGame &p : std::as_const(played))
        games << p.game;
    const QVector<Ratings::Rest> rest = Ratings::restDays(games);
    QMap<int, QVector<PlayedGame>> weeks;
    for (int i = 0; i < played.size(); ++i) {
        played[i].rest = rest.at(i);
        weeks[played.at(i).week] << played.at(i);
    }
    return weeks;
}

struct Errors
{
    double ours = 0;
    double market = 0;
    double ourBrier = 0;
    double marketBrier = 0;
    int games = 0;
    int marketGames = 0;

    void add(const Errors &o)
    {
        ours += o.ours;
        market += o.market;
        ourBrier += o.ourBrier;
        marketBrier += o.marketBrier;
        games += o.games;
        marketGames += o.marketGames;
    }
};

struct Season
{
    int year;
    QMap<int, QVector<PlayedGame>> weeks;
    Ratings::Prior prior; // from the season before, when the files have it
};

struct Choice
{
    double virtualGames = Ratings::ShrinkageGames;
    double kept = Ratings::PriorKept;
    double homeEdgeGames = Ratings::HomeEdgeGames;
    double ourDeviation = Ratings::OurDeviation;
    double marketDeviation = Ratings::MarketDeviation;
    // Rest terms measured, not used by the program: points a day of rest more than the
    // opponent's (up to a week) and points for coming off a bye (10 days or more).
    double restPerDay = 0;
    double offBye = 0;
};

// What rest adds to the home team's side of our line under `c`.
double restTerm(const Ratings::Rest &rest, const Choice &c)
{
    if (!rest.away || !rest.home)
        return 0;
    const int difference = std::clamp(*rest.home - *rest.away, -7, 7);
    const auto bye = [](int days) { return days >= 10 ? 1 : 0; };
    return c.restPerDay * difference + c.offBye * (bye(*rest.home) - bye(*rest.away));
}

// Every week with ratings to go by (from week 2, or week 1 with a prior); sums, not means.
Errors walkForward(const Season &season, const Choice &c)
{
    Errors errors;
    Ratings::Prior prior = season.prior;
    for (double &rating : prior)
        rating *= c.kept / Ratings::PriorKept;
    Ratings::Settings settings;
    settings.virtualGames = c.virtualGames;
    settings.eraHomeEdge = Ratings::eraHomeEdge(season.year);
    settings.homeEdgeGames = c.homeEdgeGames;
    Ratings::Fit fit;
    for (auto week = season.weeks.cbegin(); week != season.weeks.cend(); ++week) {
        if (week != season.weeks.cbegin() || !prior.isEmpty()) {
            const Ratings::LineModel model(fit, prior, settings);
            for (const PlayedGame &played : week.value()) {
                const Ratings::Game &g = played.game;
                if (!played.market)
                    continue;
                const double result = g.homeScore - g.awayScore;
                const double won = result > 0 ? 1 : result < 0 ? 0 : 0.5;
                const double ours =
                    model.line(g.away, g.home, g.neutral) + restTerm(played.rest, c);
                errors.ours += std::abs(ours - result);
                errors.ourBrier +=
                    std::pow(Ratings::homeWinProbability(ours, c.ourDeviation) - won, 2);
                errors.market += std::abs(*played.market - result);
                errors.marketBrier += std::pow(
                    Ratings::homeWinProbability(*played.market, c.marketDeviation) - won, 2);
                ++errors.games;
            }
        }
        for (const PlayedGame &played : week.value())
            fit.add(played.game);
    }
    return errors;
}

Errors walkForward(const QVector<Season> &seasons, const Choice &c)
{
    Errors all;
    for (const Season &season : seasons)
        all.add(walkForward(season, c));
    return all;
}

QVector<Season> sharedSeasons()
{
    QVector<Season> seasons;
    for (int year : {1999, 2000, 2023, 2025}) {
        Season season{year, playedWeeks(year), {}};
        // 1999 and 2000 share their team codes; the seasons of the 2020s have no season before
        // them here.
        if (year == 2000) {
            QVector<Ratings::Game> last;
            for (const auto &week : playedWeeks(1999))
                for (const PlayedGame &played : week)
                    last << played.game;
            season.prior = SeasonPrior::regressed(last, 1999);
        }
        seasons << season;
    }
    return seasons;
}

// The value of the setting `member` on the grid `values`, the others as the program has them,
// with the least `error`.
template <typename Error>
double best(const QVector<double> &values, double Choice::*member, Error error)
{
    const auto errorAt = [&](double value) {
        Choice c;
        c.*member = value;
        return error(c);
    };
    double bestValue = values.constFirst();
    double bestError = errorAt(bestValue);
    for (double value : values) {
        const double e = errorAt(value);
        if (e < bestError) {
            bestValue = value;
            bestError = e;
        }
    }
    return bestValue;
}

QVector<double> grid(double from, double to, double step)
{
    QVector<double> values;
    for (double v = from; v <= to + 1e-9; v += step)
        values << v;
    return values;
}

} // namespace

void tst_WalkForward::settingsHaveTheLeastError()
{
    const QVector<Season> seasons = sharedSeasons();
    const auto mae = [&](const Choice &c) {
        const Errors e = walkForward(seasons, c);
        return e.ours / e.games;
    };
    const QVector<Season> withPrior = {seasons.at(1)};
    const auto maeWithPrior = [&](const Choice &c) {
        const Errors e = walkForward(withPrior, c);
        return e.ours / e.games;
    };
    const auto brier = [&](const Choice &c, bool ours) {
        const Errors e = walkForward(seasons, c);
        return (ours ? e.ourBrier : e.marketBrier) / e.games;
    };
    const auto ourBrier = [&](const Choice &c) { return brier(c, true); };
    const auto marketBrier = [&](const Choice &c) { return brier(c, false); };
    QCOMPARE(best(grid(0, 16, 0.5), &Choice::virtualGames, mae), Ratings::ShrinkageGames);
    QCOMPARE(best(grid(0, 1, 0.1), &Choice::kept, maeWithPrior), Ratings::PriorKept);
    QCOMPARE(best({8, 16, 32, 64, 128, 256, 1e9}, &Choice::homeEdgeGames, mae),
             Ratings::HomeEdgeGames);
    QCOMPARE(best(grid(11, 17, 0.25), &Choice::ourDeviation, ourBrier), Ratings::OurDeviation);
    QCOMPARE(best(grid(11, 17, 0.25), &Choice::marketDeviation, marketBrier),
             Ratings::MarketDeviation);
    for (const auto member : {&Choice::restPerDay, &Choice::offBye}) {
        const QVector<double> values = grid(-3, 3, 0.05);
        const double chosen = best(values, member, mae);
        Choice with;
        with.*member = chosen;
        qInfo("rest %s: best %.2f points, MAE %.4f against %.4f without",
              member == &Choice::restPerDay ? "per day" : "off a bye", chosen, mae(with),
              mae(Choice()));
        // Each season predicted with the effect chosen on the other three.
        Errors heldOut, without;
        for (int out = 0; out < seasons.size(); ++out) {
            QVector<Season> others = seasons;
            others.remove(out);
            const double onOthers = best(values, member, [&](const Choice &c) {
                const Errors e = walkForward(others, c);
                return e.ours / e.games;
            });
            Choice choice;
            choice.*member = onOthers;
            const Errors e = walkForward(seasons.at(out), choice);
            const Errors n = walkForward(seasons.at(out), Choice());
            qInfo("  %d held out: %.2f chosen, MAE %.4f against %.4f without", seasons.at(out).year,
                  onOthers, e.ours / e.games, n.ours / n.games);
            heldOut.add(e);
            without.add(n);
        }
        qInfo("  held out in turn: MAE %.4f against %.4f without", heldOut.ours / heldOut.games,
              without.ours / without.games);
        // The program leaves rest out as long as it does not lower the error of seasons it was
        // not chosen on.
        QVERIFY(heldOut.ours / heldOut.games >= without.ours / without.games);
    }
    const Choice c;
    for (const Season &season : seasons) {
        const Errors e = walkForward(season, c);
        qInfo("%d: %d games, our MAE %.2f, market %.2f; our Brier %.4f, market %.4f", season.year,
              e.games, e.ours / e.games, e.market / e.games, e.ourBrier / e.games,
              e.marketBrier / e.games);
    }
}

QTEST_GUILESS_MAIN(tst_WalkForward)
#include "tst_walkforward.moc"
