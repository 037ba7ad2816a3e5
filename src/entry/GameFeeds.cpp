#include "GameFeeds.h"

#include "store/League.h"
#include "store/TeamInfo.h"

namespace GameFeeds {

namespace {

using namespace BoxScore;

struct RecordFeed
{
    League::Counters counters;
    Games games;
};

bool applies(Games games, Side side)
{
    return games == Games::All || games == Games::WithBoxScore ||
           (games == Games::Away) == (side == Away);
}

enum class Result { Win, Loss, Tie };

Result resultOf(const Game &game, Side side)
{
    const qint16 own = game.sides[side].stats[Score];
    const qint16 theirs = game.sides[opponent(side)].stats[Score];
    return own > theirs ? Result::Win : own < theirs ? Result::Loss : Result::Tie;
}

void addResult(QVector<Contribution> &out, const League::Counters &counters, Result result,
               bool needsBox)
{
    out << Contribution{counters.win, result == Result::Win, needsBox}
        << Contribution{counters.loss, result == Result::Loss, needsBox}
        << Contribution{counters.tie, result == Result::Tie, needsBox};
}

const RecordFeed recordFeeds[] = {
    {TeamInfo::record(), Games::All},
    {TeamInfo::awayRecord(), Games::Away},
    {TeamInfo::homeRecord(), Games::Home},
};

struct AnswerPair
{
    QString (*ytd)();
    QString (*allGames)();
};

constexpr AnswerPair covered = {TeamInfo::coveredYtd, TeamInfo::coveredAllGames};
constexpr AnswerPair notCovered = {TeamInfo::notCoveredYtd, TeamInfo::notCoveredAllGames};
constexpr AnswerPair push = {TeamInfo::pushYtd, TeamInfo::pushAllGames};

} // namespace

QVector<Contribution> teamFigures(const Game &game, Side side, const QString &surface,
                                  const QString &opponentDivision, bool hasBox)
{
    const TeamLine &own = game.sides[side];
    const TeamLine &theirs = game.sides[opponent(side)];
    QVector<Contribution> out;
    out.reserve(std::size(counters) + 16);
    for (size_t i = 0; i < std::size(counters); ++i) {
        const Counter &counter = counters[i];
        if (!applies(counter.games, side))
            continue;
        const TeamLine &line = counter.whose == Whose::Own ? own : theirs;
        const bool boxOnly = counter.games == Games::WithBoxScore;
        // A game without its box score still names the counter, so the statements keep one shape.
        out << Contribution{BoxCounters::fields().at(qsizetype(i)),
                            boxOnly && !hasBox ? 0 : line.stats[counter.stat],
                            counter.stat != Score || boxOnly};
    }
    const Result result = resultOf(game, side);
    for (const RecordFeed &feed : recordFeeds) {
        if (applies(feed.games, side))
            addResult(out, feed.counters, result, false);
    }
    out << Contribution{TeamInfo::totalGamesPlayed(), 1, false}
        << Contribution{TeamInfo::boxScoreGames(), hasBox ? 1 : 0, true};
    if (const auto counters = League::surfaceCounters(surface))
        addResult(out, *counters, result, true);
    if (const auto counters = League::divisionCounters(opponentDivision))
        addResult(out, *counters, result, true);
    return out;
}

League::Counters seriesRecord()
{
    return {QStringLiteral("Wins"), QStringLiteral("Losses"), QStringLiteral("Ties")};
}

QVector<Contribution> seriesFigures(const Game &game, Side side)
{
    QVector<Contribution> out;
    addResult(out, seriesRecord(), resultOf(game, side), false);
    return out;
}

QVector<Contribution> answerFigures(SpreadCounters::Answer answer, Side side)
{
    const AnswerPair &pair = answer == SpreadCounters::Answer::Push ? push
                             : (answer == SpreadCounters::Answer::AwayCovered) == (side == Away)
                                 ? covered
                                 : notCovered;
    return {{pair.ytd(), 1, true}, {pair.allGames(), 1, true}};
}

double topAfter(double top, qint64 gamesAfter, int sign, int seconds)
{
    if (gamesAfter <= 0)
        return 0;
    return (top * double(gamesAfter - sign) + sign * (seconds / 86400.0)) / double(gamesAfter);
}

double movOf(qint64 pointsFor, qint64 pointsAgainst, qint64 games)
{
    return games <= 0 ? 0 : double(pointsFor - pointsAgainst) / double(games);
}

} // namespace GameFeeds
