#pragma once

#include <QString>

class LeagueDatabase;

// The answer to "Which Team Covered The Spread?", kept in both teams' teaminfo counters.
namespace SpreadCounters {

enum class Answer { AwayCovered, HomeCovered, Push };

// Raises one pair of counters of each team, the covering side (or, for a push, the away side)
// first; both rows in one transaction.
void record(const LeagueDatabase &db, const QString &away, const QString &home, Answer answer);

} // namespace SpreadCounters
