#include "GameFeeds.h"

#include "store/League.h"
#include "store/TeamInfo.h"

namespace GameFeeds {

namespace {

using namespace BoxScore;

enum class Whose { Own, Opponent };
enum class Sides { Both, AwayOnly, HomeOnly };

struct Feed
{
    QString (*field)();
    Whose whose;
    Stat stat;
    Sides sides = Sides::Both;
};

// A team recovers the fumbles its opponent lost.
constexpr Feed boxFeeds[] = {
    {TeamInfo::pointsFor, Whose::Own, Score},
    {TeamInfo::pointsAgainst, Whose::Opponent, Score},
    {TeamInfo::pointsForAway, Whose::Own, Score, Sides::AwayOnly},
    {TeamInfo::pointsAgainstAway, Whose::Opponent, Score, Sides::AwayOnly},
    {TeamInfo::pointsForHome, Whose::Own, Score, Sides::HomeOnly},
    {TeamInfo::pointsAgainstHome, Whose::Opponent, Score, Sides::HomeOnly},
    {TeamInfo::firstDowns, Whose::Own, FirstDowns},
    {TeamInfo::firstDownsAgainst, Whose::Opponent, FirstDowns},
    {TeamInfo::offRushes, Whose::Own, Rushes},
    {TeamInfo::offRushingYards, Whose::Own, RushesYards},
    {TeamInfo::defRushes, Whose::Opponent, Rushes},
    {TeamInfo::defRushingYards, Whose::Opponent, RushesYards},
    {TeamInfo::passing, Whose::Own, Passing},
    {TeamInfo::passingAgainst, Whose::Opponent, Passing},
    {TeamInfo::puntReturns, Whose::Own, PuntReturns},
    {TeamInfo::puntReturnYards, Whose::Own, PuntYards},
    {TeamInfo::kickoffReturns, Whose::Own, Kickoff},
    {TeamInfo::kickoffReturnYards, Whose::Own, KickoffYards},
    {TeamInfo::intMade, Whose::Own, IntReturns},
    {TeamInfo::intReturnYards, Whose::Own, IntYards},
    {TeamInfo::completions, Whose::Own, Completions},
    {TeamInfo::attempts, Whose::Own, Attempts},
    {TeamInfo::passingAttemptsAgainst, Whose::Opponent, Attempts},
    {TeamInfo::intThrown, Whose::Own, Interceptions},
    {TeamInfo::sacked, Whose::Own, Sacked},
    {TeamInfo::sacksYardsLost, Whose::Own, SackedYards},
    {TeamInfo::sacksGained, Whose::Opponent, Sacked},
    {TeamInfo::punts, Whose::Own, Punts},
    {TeamInfo::fumbles, Whose::Own, Fumbles},
    {TeamInfo::fumblesLost, Whose::Own, FumblesLost},
    {TeamInfo::fumblesRecovered, Whose::Opponent, FumblesLost},
    {TeamInfo::penalties, Whose::Own, Penalties},
    {TeamInfo::yardsPenalized, Whose::Own, PenaltyYards},
};

struct RecordFeed
{
    League::Counters counters;
    Sides sides;
};

bool applies(Sides sides, Side side)
{
    return sides == Sides::Both || (sides == Sides::AwayOnly) == (side == Away);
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
    {TeamInfo::record(), Sides::Both},
    {TeamInfo::awayRecord(), Sides::AwayOnly},
    {TeamInfo::homeRecord(), Sides::HomeOnly},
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
                                  const QString &opponentDivision)
{
    const TeamLine &own = game.sides[side];
    const TeamLine &theirs = game.sides[opponent(side)];
    QVector<Contribution> out;
    out.reserve(std::size(boxFeeds) + 16);
    for (const Feed &feed : boxFeeds) {
        if (!applies(feed.sides, side))
            continue;
        const TeamLine &line = feed.whose == Whose::Own ? own : theirs;
        out << Contribution{feed.field(), line.stats[feed.stat], feed.stat != Score};
    }
    const Result result = resultOf(game, side);
    for (const RecordFeed &feed : recordFeeds) {
        if (applies(feed.sides, side))
            addResult(out, feed.counters, result, false);
    }
    out << Contribution{TeamInfo::totalGamesPlayed(), 1, false};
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
