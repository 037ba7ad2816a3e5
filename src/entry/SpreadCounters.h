#pragma once

#include <QString>

class LeagueDatabase;

// The answer to "Which Team Covered The Spread?", kept in both teams' teaminfo counters.
namespace SpreadCounters {

enum class Answer { AwayCovered, HomeCovered, Push };

// The side that covered `spread` (the points the home team was favoured by): the home team when
// it won by more, a push on the exact number, else the away team.
Answer coveringSide(int awayScore, int homeScore, double spread);

// Raises one pair of counters of each team, the covering side (or, for a push, the away side)
// first; both rows in one transaction.
void record(const LeagueDatabase &db, const QString &away, const QString &home, Answer answer);

// Whether the answer for the game the two teams posted last is in: each has as many answers as
// games. An answer always follows its game's posting and the cursor moves on only after it, so
// a posted game whose cursor did not move on (a crash after the answer) is answered exactly then.
bool isRecorded(const LeagueDatabase &db, const QString &away, const QString &home);

} // namespace SpreadCounters
