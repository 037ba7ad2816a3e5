#pragma once

#include "BoxScore.h"
#include "SpreadCounters.h"
#include "store/League.h"

#include <QString>
#include <QVector>

// Which figure of a posted game feeds which counter, for which side: the one table behind the
// posting, its corrections and removals, the spread answers and the season's verification.
namespace GameFeeds {

struct Contribution
{
    QString field;
    qint64 amount;
    // Fed by more than the two scores: a game posted without its box score cannot tell it.
    bool needsBox;
};

// What the game gives the teaminfo row of `side`'s team: the box figures and the opponent's,
// the record and its home or away split, points, and the records on `surface` and against
// `opponentDivision` (none for a text that is no surface or division), and the count of games
// with a box score when `hasBox` (without, the figures besides the scores are zero). Every
// counter is named, 0 included, so that a posting's statements keep one shape whatever the game.
QVector<Contribution> teamFigures(const BoxScore::Game &game, BoxScore::Side side,
                                  const QString &surface, const QString &opponentDivision,
                                  bool hasBox = true);

// The counters of a series row, a team's record against one opponent: Wins, Losses, Ties.
League::Counters seriesRecord();
// The series counters of `side`'s row against the other team.
QVector<Contribution> seriesFigures(const BoxScore::Game &game, BoxScore::Side side);

// The spread counters an answer raises for `side`'s team.
QVector<Contribution> answerFigures(SpreadCounters::Answer answer, BoxScore::Side side);

// The time of possession, a running average in days over the games with a box score, once a game
// of `seconds` is added (sign +1) or taken out (sign -1); `gamesAfter` counts those games after it.
double topAfter(double top, qint64 gamesAfter, int sign, int seconds);
// Points for less points against, per game played.
double movOf(qint64 pointsFor, qint64 pointsAgainst, qint64 games);

} // namespace GameFeeds
