#include "support/RestDays.h"
#include "support/TestSeason.h"

#include "entry/SpreadCounters.h"
#include "lines/LineEdge.h"
#include "lines/LineSettings.h"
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
// share, the home edge's weight and the margin cap by mean absolute error, the deviations by Brier
// score. Each season is then predicted with the settings chosen on the other seasons alone, the
// figures no tuning has seen; the margin cap stays only while it lowers those. Rest (days since
// each side's last game) is measured too, each season with the effect chosen on the others, and
// stays out of the program while it does not lower the error. The README gives the figures.
class tst_WalkForward : public QObject
{
    Q_OBJECT
private slots:
    void settingsHaveTheLeastError();
    void heldOutSeasons();
};

namespace {

struct PlayedGame
{
    int week;
    Ratings::Game game;
    std::optional<double> market; // the closing spread, home favoured by
    RestDays::Rest rest;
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
    QVector<RestDays::Game> dated;
    for (const CsvTable::Row &row : table.rows()) {
        const QString away = table.cell(row, QStringLiteral("away_score"));
        const QString home = table.cell(row, QStringLiteral("home_score"));
        if (away.isEmpty() || home.isEmpty() || away == QLatin1String("NA"))
            continue;
        const int week = table.cell(row, QStringLiteral("week")).toInt();
        Ratings::Game game{table.cell(row, QStringLiteral("away_team")), away.toInt(),
                           table.cell(row, QStringLiteral("home_team")), home.toInt(), week};
        game.neutral = table.cell(row, QStringLiteral("location")) == QLatin1String("Neutral");
        played << PlayedGame{
            week, game, marketLine(table.cell(row, QStringLiteral("spread_line"))), {}};
        dated << RestDays::Game{
            game.away, game.home,
            QDate::fromString(table.cell(row, QStringLiteral("gameday")), Qt::ISODate)};
    }
    const QVector<RestDays::Rest> rest = RestDays::of(dated);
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
    // Our picks against the spread as Model Record makes them.
    int wins = 0;
    int losses = 0;
    int pushes = 0;

    void add(const Errors &o)
    {
        ours += o.ours;
        market += o.market;
        ourBrier += o.ourBrier;
        marketBrier += o.marketBrier;
        games += o.games;
        wins += o.wins;
        losses += o.losses;
        pushes += o.pushes;
    }
    double mae() const { return ours / games; }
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
    double marginCap = Ratings::MarginCap;
    // Rest terms measured, not used by the program: points a day of rest more than the
    // opponent's (up to a week) and points for coming off a bye (10 days or more).
    double restPerDay = 0;
    double offBye = 0;
};

// What rest adds to the home team's side of our line under `c`.
double restTerm(const RestDays::Rest &rest, const Choice &c)
{
    if (!rest.away || !rest.home)
        return 0;
    const int difference = std::clamp(*rest.home - *rest.away, -7, 7);
    const auto bye = [](int days) { return days >= 10 ? 1 : 0; };
    return c.restPerDay * difference + c.offBye * (bye(*rest.home) - bye(*rest.away));
}

void pick(Errors &errors, const PlayedGame &played, double ours, double threshold)
{
    const LineEdge::Pick pick = LineEdge::pick(ours, *played.market, threshold);
    if (pick == LineEdge::Pick::None)
        return;
    const Ratings::Game &g = played.game;
    const SpreadCounters::Answer covered =
        SpreadCounters::coveringSide(g.awayScore, g.homeScore, *played.market);
    if (covered == SpreadCounters::Answer::Push)
        ++errors.pushes;
    else if (covered == (pick == LineEdge::Pick::Home ? SpreadCounters::Answer::HomeCovered
                                                      : SpreadCounters::Answer::AwayCovered))
        ++errors.wins;
    else
        ++errors.losses;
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
    const double threshold = LineSettings::pickThreshold();
    Ratings::Fit fit({}, c.marginCap);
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
                if (model.knows(g.away) && model.knows(g.home))
                    pick(errors, played, ours, threshold);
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

// The value of the setting `member` on the grid `values`, the others as in `base` (as the program
// has them unless given), with the least `error`.
template <typename Error>
double best(const QVector<double> &values, double Choice::*member, Error error,
            const Choice &base = Choice())
{
    const auto errorAt = [&](double value) {
        Choice c = base;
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

// The grids each setting is chosen on, and by which error.
struct Setting
{
    double Choice::*member;
    QVector<double> values;
    enum Error { Mae, PriorMae, OurBrier, MarketBrier } error;
};

QVector<Setting> settingGrids()
{
    const QVector<double> deviations = grid(11, 17, 0.25);
    return {{&Choice::virtualGames, grid(0, 16, 0.5), Setting::Mae},
            {&Choice::kept, grid(0, 1, 0.1), Setting::PriorMae},
            {&Choice::homeEdgeGames, {8, 16, 32, 64, 128, 256, 1e9}, Setting::Mae},
            {&Choice::marginCap, {21, 24, 28, 31, 35, 38, 42, 45, 49, 1e9}, Setting::Mae},
            {&Choice::ourDeviation, deviations, Setting::OurBrier},
            {&Choice::marketDeviation, deviations, Setting::MarketBrier}};
}

// The error `setting` is chosen by, over `seasons`; the prior's share over those with a prior.
double errorOf(Setting::Error error, const QVector<Season> &seasons, const Choice &c)
{
    QVector<Season> chosenOn = seasons;
    if (error == Setting::PriorMae)
        chosenOn.removeIf([](const Season &s) { return s.prior.isEmpty(); });
    const Errors e = walkForward(chosenOn, c);
    switch (error) {
    case Setting::OurBrier:
        return e.ourBrier / e.games;
    case Setting::MarketBrier:
        return e.marketBrier / e.games;
    default:
        return e.mae();
    }
}

// The settings as the walk-forward test would choose them on `seasons` alone: each setting in
// turn the best of its grid with the others held, from the program's, until none moves. A
// setting no season of them can tell (the prior's share without a season with a prior) stays
// the program's; so does the margin cap unless `withCap`.
Choice chosenOn(const QVector<Season> &seasons, bool withCap)
{
    const bool anyPrior = std::any_of(seasons.cbegin(), seasons.cend(),
                                      [](const Season &s) { return !s.prior.isEmpty(); });
    Choice c;
    if (!withCap)
        c.marginCap = 1e9;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Setting &s : settingGrids()) {
            if ((s.error == Setting::PriorMae && !anyPrior) ||
                (s.member == &Choice::marginCap && !withCap))
                continue;
            const double value = best(
                s.values, s.member,
                [&](const Choice &tried) { return errorOf(s.error, seasons, tried); }, c);
            moved = moved || value != c.*s.member;
            c.*s.member = value;
        }
    }
    return c;
}

void printRow(const char *what, int year, const Errors &e)
{
    qInfo("%s %d: %d games, our MAE %.2f, market %.2f (ours less %.3f); our Brier %.4f, market "
          "%.4f (ours less %.5f); picks %d-%d-%d",
          what, year, e.games, e.mae(), e.market / e.games, (e.ours - e.market) / e.games,
          e.ourBrier / e.games, e.marketBrier / e.games, (e.ourBrier - e.marketBrier) / e.games,
          e.wins, e.losses, e.pushes);
}

} // namespace

void tst_WalkForward::settingsHaveTheLeastError()
{
    const QVector<Season> seasons = sharedSeasons();
    const auto mae = [&](const Choice &c) { return walkForward(seasons, c).mae(); };
    for (const Setting &s : settingGrids()) {
        const double value =
            best(s.values, s.member, [&](const Choice &c) { return errorOf(s.error, seasons, c); });
        QCOMPARE(value, Choice().*s.member);
    }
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
    for (const Season &season : seasons)
        printRow("in-sample", season.year, walkForward(season, Choice()));
}

// Each season predicted with the settings chosen on the other seasons only. The margin cap is
// kept while it lowers the error of seasons it was not chosen on.
void tst_WalkForward::heldOutSeasons()
{
    const QVector<Season> seasons = sharedSeasons();
    Errors capped, uncapped;
    for (int out = 0; out < seasons.size(); ++out) {
        QVector<Season> others = seasons;
        others.remove(out);
        const Choice c = chosenOn(others, true);
        qInfo("%d held out: k %.1f, kept %.1f, home edge games %g, margin cap %g, our deviation "
              "%.2f, market's %.2f",
              seasons.at(out).year, c.virtualGames, c.kept, c.homeEdgeGames, c.marginCap,
              c.ourDeviation, c.marketDeviation);
        const Errors e = walkForward(seasons.at(out), c);
        printRow("held out", seasons.at(out).year, e);
        capped.add(e);
        uncapped.add(walkForward(seasons.at(out), chosenOn(others, false)));
    }
    qInfo("held out in turn: MAE %.4f, Brier %.4f; without the margin cap %.4f, %.4f", capped.mae(),
          capped.ourBrier / capped.games, uncapped.mae(), uncapped.ourBrier / uncapped.games);
    QVERIFY(capped.mae() <= uncapped.mae());
    QVERIFY(capped.ourBrier <= uncapped.ourBrier);
}

QTEST_GUILESS_MAIN(tst_WalkForward)
#include "tst_walkforward.moc"
