#pragma once

#include "BoxScore.h"

class LeagueDatabase;

// Folds one game's box score into the season: both teams' totals and splits, their series
// records, their surface and division records, and the score log.
namespace GamePosting {

// A slot is posted once: true when the score log already holds this week's game of these teams.
bool isPosted(const LeagueDatabase &db, qint16 week, const QString &away, const QString &home);

// How far a game slot has come. A slot left posted, or posted and answered, is where a stop
// between the posting, the spread answer and the cursor's move leaves the season.
enum class Progress { NotPosted, AwaitingAnswer, Answered };
Progress progress(const LeagueDatabase &db, qint16 week, const QString &away, const QString &home);

// One transaction: all of it is stored, or, on a missing teaminfo row, series table or series
// row, nothing is, and the KelvaroError says so and names what was missing.
void post(const LeagueDatabase &db, qint16 week, const BoxScore::Game &game);

} // namespace GamePosting
