#pragma once

#include "BoxScore.h"
#include "SpreadCounters.h"
#include "schedule/ScheduleWeek.h"

#include <QDateTime>
#include <QHash>
#include <QVector>
#include <optional>

class LeagueDatabase;

// The boxscores table: every posted game kept whole, one row each, from which the season's
// totals can be taken back, changed or computed again.
namespace SeasonLedger {

struct PostedGame
{
    qint64 id = 0; // the row
    qint16 week = 0;
    qint16 slot = 0; // 0 for a game posted before the ledger whose slot is not known
    // Teams and scores always; the other figures only with a box score.
    BoxScore::Game game;
    bool hasBox = false;
    // Posted with its scores alone: it added none of its other figures.
    bool scoresOnly = false;
    // What the game added is known, so it can be corrected or removed: all but a game posted
    // before the ledger.
    bool known() const { return hasBox || scoresOnly; }
    // Posted with what it added known, and its spread not answered yet.
    bool awaitsAnswer() const { return known() && !answer; }
    // What the posting counted: the home team's field and each team's division.
    QString surface;
    QString awayDivision;
    QString homeDivision;
    std::optional<SpreadCounters::Answer> answer;
    QDateTime posted; // UTC; invalid for a game posted before the ledger
    QDateTime changed;
};

// How much of a row to read: all of it, or for the posting's own checks only the slot, the
// teams, whether it has a box score, and the answer.
enum class Detail { Full, Brief };

// Every posted game, in posting order.
QVector<PostedGame> all(const LeagueDatabase &db, Detail detail = Detail::Full);
// The games posted in week `week`, in posting order.
QVector<PostedGame> inWeek(const LeagueDatabase &db, qint16 week, Detail detail = Detail::Full);
// The game posted in slot `slot` of week `week`, or, for a game posted before the ledger
// without a known slot, that week's game of these two teams.
std::optional<PostedGame> find(const LeagueDatabase &db, qint16 week, qint16 slot,
                               const QString &away, const QString &home,
                               Detail detail = Detail::Full);
// The game as the ledger holds it now; throws KelvaroError when it is no longer posted.
PostedGame current(const LeagueDatabase &db, const PostedGame &posted,
                   Detail detail = Detail::Full);
// A posted game of week `week` in slot `slot` or with either team of `game`: a second posting
// of it would count a team twice in one week.
std::optional<PostedGame> clash(const LeagueDatabase &db, qint16 week, qint16 slot,
                                const BoxScore::Game &game);
// The teams of week `week`'s games posted in a known slot, by slot (from 1): what a change of
// the week's schedule is checked against (ScheduleWeek::refusal()).
QHash<int, ScheduleWeek::Game> postedSlots(const LeagueDatabase &db, qint16 week);

// Within the caller's transaction. `insert` sets the posting time, the others the change time.
void insert(const LeagueDatabase &db, const PostedGame &posted);
// Without `hasBox`, the game keeps its scores alone.
void replaceBox(const LeagueDatabase &db, qint64 id, const BoxScore::Game &game,
                bool hasBox = true);
void setAnswer(const LeagueDatabase &db, qint64 id, SpreadCounters::Answer answer);
void erase(const LeagueDatabase &db, qint64 id);

// How many games with a box score have no spread answer yet.
int unanswered(const LeagueDatabase &db);

// "away", "home" or "push", as kept.
QString answerText(SpreadCounters::Answer answer);

} // namespace SeasonLedger
