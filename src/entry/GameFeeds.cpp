#include "GameFeeds.h"

#include "store/League.h"

namespace GameFeeds {

namespace {

using namespace BoxScore;

enum class Whose { Own, Opponent };
enum class Sides { Both, AwayOnly, HomeOnly };

struct Feed
{
    const char *field;
    Whose whose;
    Stat stat;
    Sides sides = Sides::Both;
};

// A team recovers the fumbles its opponent lost.
constexpr Feed boxFeeds[] = {
    {"pointsfor", Whose::Own, Score},
    {"pointsagainst", Whose::Opponent, Score},
    {"pointsforaway", Whose::Own, Score, Sides::AwayOnly},
    {"pointsagainstaway", Whose::Opponent, Score, Sides::AwayOnly},
    {"pointsforhome", Whose::Own, Score, Sides::HomeOnly},
    {"pointsagainsthome", Whose::Opponent, Score, Sides::HomeOnly},
    {"firstdowns", Whose::Own, FirstDowns},
    {"firstdownsagainst", Whose::Opponent, FirstDowns},
    {"offrushes", Whose::Own, Rushes},
    {"offrushingyards", Whose::Own, RushesYards},
    {"defrushes", Whose::Opponent, Rushes},
    {"defrushingyards", Whose::Opponent, RushesYards},
    {"passing", Whose::Own, Passing},
    {"passingagainst", Whose::Opponent, Passing},
    {"puntreturns", Whose::Own, PuntReturns},
    {"puntreturnyards", Whose::Own, PuntYards},
    {"kickoffreturns", Whose::Own, Kickoff},
    {"kickoffreturnyards", Whose::Own, KickoffYards},
    {"intmade", Whose::Own, IntReturns},
    {"intreturnyards", Whose::Own, IntYards},
    {"completions", Whose::Own, Completions},
    {"attempts", Whose::Own, Attempts},
    {"passingattemptsagainst", Whose::Opponent, Attempts},
    {"int", Whose::Own, Interceptions},
    {"sacked", Whose::Own, Sacked},
    {"sacksyardslost", Whose::Own, SackedYards},
    {"sacksgained", Whose::Opponent, Sacked},
    {"punts", Whose::Own, Punts},
    {"fumbles", Whose::Own, Fumbles},
    {"fumbleslost", Whose::Own, FumblesLost},
    {"fumblesrecovered", Whose::Opponent, FumblesLost},
    {"penalties", Whose::Own, Penalties},
    {"yardspenalized", Whose::Own, PenaltyYards},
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
    {{QStringLiteral("wins"), QStringLiteral("losses"), QStringLiteral("ties")}, Sides::Both},
    {{QStringLiteral("awaywins"), QStringLiteral("awaylosses"), QStringLiteral("awayties")},
     Sides::AwayOnly},
    {{QStringLiteral("homewins"), QStringLiteral("homelosses"), QStringLiteral("hometies")},
     Sides::HomeOnly},
};

struct AnswerPair
{
    const char *ytd;
    const char *allGames;
};

constexpr AnswerPair covered = {"coveredytd", "coverdallgames"};
constexpr AnswerPair notCovered = {"dncoverytd", "dncoverallgames"};
constexpr AnswerPair push = {"pushytd", "pushallgames"};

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
        out << Contribution{QString::fromLatin1(feed.field), line.stats[feed.stat],
                            feed.stat != Score};
    }
    const Result result = resultOf(game, side);
    for (const RecordFeed &feed : recordFeeds) {
        if (applies(feed.sides, side))
            addResult(out, feed.counters, result, false);
    }
    out << Contribution{QStringLiteral("totalgamesplayed"), 1, false};
    if (const auto counters = League::surfaceCounters(surface))
        addResult(out, *counters, result, true);
    if (const auto counters = League::divisionCounters(opponentDivision))
        addResult(out, *counters, result, true);
    return out;
}

QVector<Contribution> seriesFigures(const Game &game, Side side)
{
    QVector<Contribution> out;
    addResult(out, {QStringLiteral("Wins"), QStringLiteral("Losses"), QStringLiteral("Ties")},
              resultOf(game, side), false);
    return out;
}

QVector<Contribution> answerFigures(SpreadCounters::Answer answer, Side side)
{
    const AnswerPair &pair = answer == SpreadCounters::Answer::Push ? push
                             : (answer == SpreadCounters::Answer::AwayCovered) == (side == Away)
                                 ? covered
                                 : notCovered;
    return {{QString::fromLatin1(pair.ytd), 1, true},
            {QString::fromLatin1(pair.allGames), 1, true}};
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
