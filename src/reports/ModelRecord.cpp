#include "ModelRecord.h"

#include "Ratings.h"
#include "SeasonPrior.h"
#include "bets/Bet.h"
#include "entry/SpreadCounters.h"
#include "lines/GameLines.h"
#include "lines/LineEdge.h"
#include "lines/LineSettings.h"

#include <algorithm>
#include <cmath>

namespace ModelRecord {

namespace {

// The share of decided picks that breaks even at the standard price.
double breakEven()
{
    return Bet::breakEven(Bet::DefaultPrice);
}

} // namespace

double units(int wins, int losses)
{
    // What a loss costs to win one unit: 1.1.
    const double staked = 1 / Bet::payout(Bet::DefaultPrice);
    return wins - staked * losses;
}

double luckChance(int wins, int losses)
{
    const int n = wins + losses;
    if (n == 0)
        return 1;
    // P(X >= wins) for X ~ Binomial(n, p), summed in logs to stay finite for long records.
    const double p = breakEven();
    double chance = 0;
    for (int k = wins; k <= n; ++k)
        chance += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                           k * std::log(p) + (n - k) * std::log1p(-p));
    return std::min(chance, 1.0);
}

QString verdict(int wins, int losses, int pushes)
{
    const QString record = QStringLiteral("Our picks %1-%2-%3").arg(wins).arg(losses).arg(pushes);
    if (wins + losses == 0)
        return record + QStringLiteral(": no decided pick yet.");
    const double share = double(wins) / (wins + losses);
    const double chance = luckChance(wins, losses);
    if (share <= breakEven())
        return record + QStringLiteral(": below the break-even; no edge shown.");
    const QString luck = QStringLiteral("a %1% chance by luck alone")
                             .arg(QString::number(chance * 100, 'f', chance < 0.1 ? 1 : 0));
    if (chance < 0.05)
        return record + QStringLiteral(": above the break-even, %1; an edge shown.").arg(luck);
    return record + QStringLiteral(": above the break-even, but %1; no edge shown yet.").arg(luck);
}

std::array<Bin, CalibrationBins> calibration(const QVector<Forecast> &forecasts)
{
    std::array<Bin, CalibrationBins> bins{};
    for (const Forecast &f : forecasts) {
        const int at =
            std::clamp(int(std::floor(f.chance * CalibrationBins)), 0, CalibrationBins - 1);
        Bin &bin = bins[size_t(at)];
        ++bin.games;
        bin.chance += f.chance;
        bin.homeWon += f.homeWon;
    }
    for (Bin &bin : bins) {
        if (bin.games > 0) {
            bin.chance /= bin.games;
            bin.homeWon /= bin.games;
        }
    }
    return bins;
}

namespace {

struct Tally
{
    int games = 0;
    int wins = 0;
    int losses = 0;
    int pushes = 0;
    int favourites = 0; // games where our line had a favourite
    int favouriteWon = 0;
    double ourError = 0;
    double marketError = 0;
    double ourBrier = 0;
    double marketBrier = 0;

    void add(const Tally &other)
    {
        games += other.games;
        wins += other.wins;
        losses += other.losses;
        pushes += other.pushes;
        favourites += other.favourites;
        favouriteWon += other.favouriteWon;
        ourError += other.ourError;
        marketError += other.marketError;
        ourBrier += other.ourBrier;
        marketBrier += other.marketBrier;
    }
};

// The season's chances of a home win, ours and the market's, for its calibration.
struct Forecasts
{
    QVector<Forecast> ours;
    QVector<Forecast> market;
};

void score(Tally &tally, Forecasts &forecasts, const Ratings::Game &game, double ours,
           const GameLines::Line &line, bool rated, double threshold)
{
    const double market = *line.spread;
    const double result = game.homeScore - game.awayScore;
    ++tally.games;
    const LineEdge::Pick pick =
        rated ? LineEdge::pick(ours, market, threshold) : LineEdge::Pick::None;
    if (pick != LineEdge::Pick::None) {
        const SpreadCounters::Answer covered =
            SpreadCounters::coveringSide(game.awayScore, game.homeScore, market);
        const SpreadCounters::Answer picked = pick == LineEdge::Pick::Home
                                                  ? SpreadCounters::Answer::HomeCovered
                                                  : SpreadCounters::Answer::AwayCovered;
        if (covered == SpreadCounters::Answer::Push)
            ++tally.pushes;
        else if (covered == picked)
            ++tally.wins;
        else
            ++tally.losses;
    }
    if (ours != 0) {
        ++tally.favourites;
        tally.favouriteWon += ours * result > 0;
    }
    tally.ourError += std::abs(ours - result);
    tally.marketError += std::abs(market - result);
    const double homeWon = result > 0 ? 1 : result < 0 ? 0 : 0.5;
    const double ourChance = Ratings::homeWinProbability(ours, Ratings::OurDeviation);
    const double marketChance =
        line.awayMoneyline && line.homeMoneyline
            ? LineEdge::homeWinProbability(*line.awayMoneyline, *line.homeMoneyline)
            : Ratings::homeWinProbability(market, Ratings::MarketDeviation);
    tally.ourBrier += std::pow(ourChance - homeWon, 2);
    tally.marketBrier += std::pow(marketChance - homeWon, 2);
    forecasts.ours << Forecast{ourChance, homeWon};
    forecasts.market << Forecast{marketChance, homeWon};
}

// A row per bin and side: the bin's mean chance and how often the home team won, in percent,
// beside the count of its games; a bin without games has no point.
ReportTable calibrationTable(const Forecasts &season)
{
    ReportTable table;
    table.columns = {QStringLiteral("side"),  QStringLiteral("bin"),    QStringLiteral("games"),
                     QStringLiteral("label"), QStringLiteral("chance"), QStringLiteral("homewon")};
    const auto add = [&table](const QString &side, const QVector<Forecast> &forecasts) {
        const std::array<Bin, CalibrationBins> bins = calibration(forecasts);
        for (int i = 0; i < CalibrationBins; ++i) {
            const Bin &bin = bins[size_t(i)];
            const bool any = bin.games > 0;
            table.rows << QVector<QVariant>{
                side,
                QStringLiteral("%1\u2013%2%").arg(i * 10).arg((i + 1) * 10),
                bin.games,
                bin.games == 1 ? QStringLiteral("1 game")
                               : QStringLiteral("%1 games").arg(bin.games),
                any ? QVariant(bin.chance * 100) : QVariant(),
                any ? QVariant(bin.homeWon * 100) : QVariant()};
        }
    };
    add(QStringLiteral("Ours"), season.ours);
    add(QStringLiteral("Market"), season.market);
    return table;
}

QVector<QVariant> row(const QVariant &label, const Tally &t, const QVariant &toDate,
                      const Tally &cumulative, bool verdict)
{
    const QVariant ourMae = Ratings::ratio(t.ourError, t.games);
    const QVariant marketMae = Ratings::ratio(t.marketError, t.games);
    const QVariant ourBrier = Ratings::ratio(t.ourBrier, t.games);
    const QVariant marketBrier = Ratings::ratio(t.marketBrier, t.games);
    const auto difference = [verdict](const QVariant &a, const QVariant &b) {
        return verdict && !a.isNull() ? QVariant(a.toDouble() - b.toDouble()) : QVariant();
    };
    const int decided = t.wins + t.losses;
    return {label,
            t.games,
            t.wins,
            t.losses,
            t.pushes,
            Ratings::ratio(t.favouriteWon, t.favourites),
            ourMae,
            marketMae,
            ourBrier,
            marketBrier,
            cumulative.wins,
            cumulative.losses,
            cumulative.pushes,
            toDate,
            difference(ourMae, marketMae),
            difference(ourBrier, marketBrier),
            verdict && decided > 0 ? QVariant(luckChance(t.wins, t.losses)) : QVariant()};
}

} // namespace

ReportTable dataSet(const LeagueDatabase &db)
{
    ReportTable table;
    table.columns = {
        QStringLiteral("week"),        QStringLiteral("games"),     QStringLiteral("pickw"),
        QStringLiteral("pickl"),       QStringLiteral("pickp"),     QStringLiteral("favouritewon"),
        QStringLiteral("ourmae"),      QStringLiteral("marketmae"), QStringLiteral("ourbrier"),
        QStringLiteral("marketbrier"), QStringLiteral("todatew"),   QStringLiteral("todatel"),
        QStringLiteral("todatep"),     QStringLiteral("net"),       QStringLiteral("maediff"),
        QStringLiteral("brierdiff"),   QStringLiteral("luck")};

    const GameLines::LineBook lines(db);
    // By week, each week's games in posting order.
    QVector<Ratings::Game> games = Ratings::scoreLog(db, lines);
    std::stable_sort(
        games.begin(), games.end(),
        [](const Ratings::Game &a, const Ratings::Game &b) { return a.week < b.week; });
    const double threshold = LineSettings::pickThreshold();
    const Ratings::Prior prior = SeasonPrior::read(db);
    const Ratings::Settings settings = Ratings::settingsOf(db);
    bool moneylines = false;
    Ratings::Fit fit;
    Tally season;
    Forecasts forecasts;
    for (auto first = games.cbegin(); first != games.cend();) {
        const int week = first->week;
        const auto end = std::find_if(first, games.cend(),
                                      [week](const Ratings::Game &g) { return g.week != week; });
        const Ratings::LineModel model(fit, prior, settings);
        Tally tally;
        for (auto game = first; game != end; ++game) {
            const GameLines::Line line = lines.of(game->week, game->away, game->home);
            if (!line.spread)
                continue;
            moneylines = moneylines || (line.awayMoneyline && line.homeMoneyline);
            score(tally, forecasts, *game, model.line(game->away, game->home, game->neutral), line,
                  model.knows(game->away) && model.knows(game->home), threshold);
        }
        for (; first != end; ++first)
            fit.add(*first);
        if (tally.games == 0)
            continue;
        season.add(tally);
        table.rows << row(QStringLiteral("Week %1").arg(week), tally,
                          units(season.wins, season.losses), season, false);
    }
    if (!table.rows.isEmpty()) {
        table.rows << row(QStringLiteral("Season"), season, QVariant(), season, true);
        table.note = verdict(season.wins, season.losses, season.pushes) +
                     (moneylines ? QStringLiteral(" The market's chances are its moneylines' "
                                                  "without the bookmaker's margin.")
                                 : QStringLiteral(" The market's chances are from its spread."));
    }
    table.sideTables.push_back({QStringLiteral("calibration"), calibrationTable(forecasts)});
    return table;
}

} // namespace ModelRecord
