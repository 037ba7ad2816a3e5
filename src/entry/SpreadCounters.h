#pragma once

#include <QString>

class LeagueDatabase;
namespace SeasonLedger {
struct PostedGame;
}

// The answer to "Which Team Covered The Spread?", kept in both teams' teaminfo counters and in
// the posted game's ledger row.
namespace SpreadCounters {

enum class Answer { AwayCovered, HomeCovered, Push };

// Keeps `answer` for the posted game: the counters of an answer given before come out, the new
// one's go in (a pair of each team's counters), and the ledger row takes it; one transaction.
void record(const LeagueDatabase &db, const SeasonLedger::PostedGame &posted, Answer answer);

// Within the caller's transaction: raises (sign +1) or lowers (sign -1) the counters `answer`
// gives each team.
void apply(const LeagueDatabase &db, const QString &away, const QString &home, Answer answer,
           int sign);

// For a game posted before the ledger, which kept no answer: whether the answer for the game the
// two teams posted last is in, each having as many answers as games.
bool isRecorded(const LeagueDatabase &db, const QString &away, const QString &home);

} // namespace SpreadCounters
