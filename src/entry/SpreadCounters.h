#pragma once

#include <QString>
#include <optional>

class LeagueDatabase;

// The answer to "Which Team Covered The Spread?", kept in both teams' teaminfo counters.
namespace SpreadCounters {

enum class Answer { AwayCovered, HomeCovered, Push };

// The side that covered `spread` (the points the home team was favoured by): the home team when
// it won by more, a push on the exact number, else the away team.
Answer coveringSide(int awayScore, int homeScore, double spread);

// The game of the two teams as the score log holds it for `week`, with its line when it has one.
struct PostedGame
{
    int awayScore = 0;
    int homeScore = 0;
    std::optional<double> spread; // points the home team was favoured by
};
std::optional<PostedGame> postedGame(const LeagueDatabase &db, int week, const QString &away,
                                     const QString &home);
// "Buffalo 21 at Miami 17 — line Miami −3.5", or "— no line".
QString gameText(const QString &away, const QString &home, const PostedGame &game);
// The answer the line gives; none without a line.
std::optional<Answer> answerFromLine(const PostedGame &game);

// Raises one pair of counters of each team, the covering side (or, for a push, the away side)
// first; both rows in one transaction.
void record(const LeagueDatabase &db, const QString &away, const QString &home, Answer answer);

// Whether the answer for the game the two teams posted last is in: each has as many answers as
// games. An answer always follows its game's posting and the cursor moves on only after it, so
// a posted game whose cursor did not move on (a crash after the answer) is answered exactly then.
bool isRecorded(const LeagueDatabase &db, const QString &away, const QString &home);

} // namespace SpreadCounters
