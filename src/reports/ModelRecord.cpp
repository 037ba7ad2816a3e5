#include "ModelRecord.h"

#include "Predictions.h"
#include "Ratings.h"
#include "entry/SpreadCounters.h"
#include "lines/GameLines.h"
#include "lines/LineEdge.h"
#include "lines/LineSettings.h"

#include <QMap>
#include <cmath>

namespace ModelRecord {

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

void score(Tally &tally, const Ratings::Game &game, double ours, double market, double threshold)
{
    const double result = game.homeScore - game.awayScore;
    ++tally.games;
    const LineEdge::Pick pick = LineEdge::pick(ours, market, threshold);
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
    tally.ourBrier += std::pow(Predictor::homeWinProbability(ours) - homeWon, 2);
    tally.marketBrier += std::pow(Predictor::homeWinProbability(market) - homeWon, 2);
}

QVector<QVariant> row(const QVariant &label, const Tally &t, const QVariant &toDate,
                      const Tally &cumulative)
{
    return {label,
            t.games,
            t.wins,
            t.losses,
            t.pushes,
            Ratings::ratio(t.favouriteWon, t.favourites),
            Ratings::ratio(t.ourError, t.games),
            Ratings::ratio(t.marketError, t.games),
            Ratings::ratio(t.ourBrier, t.games),
            Ratings::ratio(t.marketBrier, t.games),
            cumulative.wins,
            cumulative.losses,
            cumulative.pushes,
            toDate};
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
        QStringLiteral("todatep"),     QStringLiteral("net")};

    const QVector<Ratings::Game> log = Ratings::scoreLog(db);
    QMap<int, QVector<Ratings::Game>> weeks;
    for (const Ratings::Game &game : log)
        weeks[game.week] << game;
    const double threshold = LineSettings::pickThreshold();
    const GameLines::LineBook lines(db);
    Tally season;
    for (auto week = weeks.cbegin(); week != weeks.cend(); ++week) {
        QVector<Ratings::Game> before;
        for (const Ratings::Game &game : log) {
            if (game.week < week.key())
                before << game;
        }
        const Ratings::LineModel model(before);
        Tally tally;
        for (const Ratings::Game &game : week.value()) {
            if (const auto market = lines.of(game.week, game.away, game.home).spread)
                score(tally, game, model.line(game.away, game.home), *market, threshold);
        }
        if (tally.games == 0)
            continue;
        season.add(tally);
        table.rows << row(QStringLiteral("Week %1").arg(week.key()), tally,
                          season.wins - season.losses, season);
    }
    if (!table.rows.isEmpty())
        table.rows << row(QStringLiteral("Season"), season, QVariant(), season);
    return table;
}

} // namespace ModelRecord
