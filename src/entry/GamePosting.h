#pragma once

#include "BoxScore.h"
#include "SeasonLedger.h"

#include "store/SeasonProgress.h"

#include <optional>

class LeagueDatabase;

// Folds one game's box score into the season: both teams' totals and splits, their series
// records, their surface and division records, the score log and the ledger. A correction or a
// removal takes the same contributions out again.
namespace GamePosting {

// How far a game slot has come. A slot left posted, or posted and answered, is where a stop
// between the posting, the spread answer and the cursor's move leaves the season.
enum class Progress { NotPosted, AwaitingAnswer, Answered };
Progress progress(const LeagueDatabase &db, qint16 week, qint16 slot, const QString &away,
                  const QString &home);

// Each is one transaction: all of it is stored, or nothing is, and the KelvaroError says why
// (a missing teaminfo row, series table or series row; a slot or a team already posted that
// week; a game posted before the ledger, which has no box score to take out).
// What a posting knows of the game: its whole box score, or its scores alone (the ledger then
// keeps no other figure and the yardage counters take nothing from it).
enum class Known { BoxScore, ScoresOnly };
// With `cursorAfter`, the season cursor moves there in the same transaction; the caller then
// lets the progress file follow (SeasonProgress::follow).
void post(const LeagueDatabase &db, qint16 week, qint16 slot, const BoxScore::Game &game,
          Known known = Known::BoxScore, std::optional<SeasonCursor> cursorAfter = std::nullopt);
// Replaces the box score of the posted game (with `known`, its scores alone); its spread answer
// stays, unless its line says
// another side covered the new score, when the line's answer is kept.
void correct(const LeagueDatabase &db, const SeasonLedger::PostedGame &posted,
             const BoxScore::Game &corrected, Known known = Known::BoxScore);
// Un-posts the game, its spread answer included; its slot is open for entry again.
void remove(const LeagueDatabase &db, const SeasonLedger::PostedGame &posted);

} // namespace GamePosting
