#pragma once

#include <QString>
#include <QVector>
#include <optional>

class LeagueDatabase;
namespace GameLines {
struct Line;
}
namespace SeasonLedger {
struct PostedGame;
}

// The answer to "Which Team Covered The Spread?", kept in both teams' teaminfo counters and in
// the posted game's ledger row.
namespace SpreadCounters {

enum class Answer { AwayCovered, HomeCovered, Push };

// The side that covered `spread` (the points the home team was favoured by): the home team when
// it won by more, a push on the exact number, else the away team.
Answer coveringSide(int awayScore, int homeScore, double spread);

// The game of the two teams as the score log holds it for `week`, with its line when it has one.
struct ScoreAndLine
{
    int awayScore = 0;
    int homeScore = 0;
    std::optional<double> spread; // points the home team was favoured by
};
std::optional<ScoreAndLine> scoreAndLine(const LeagueDatabase &db, int week, const QString &away,
                                         const QString &home);
// "Buffalo 21 at Miami 17 — line Miami −3.5", or "— no line".
QString gameText(const QString &away, const QString &home, const ScoreAndLine &game);
// The answer the line gives; none without a line.
std::optional<Answer> answerFromLine(const ScoreAndLine &game);
// Why `answer` is refused for `game`: its line says another side covered; empty when allowed.
QString refusal(const QString &away, const QString &home, const ScoreAndLine &game, Answer answer);
// "Buffalo covered", "Miami covered" or "Push".
QString answerShown(Answer answer, const QString &away, const QString &home);

// Keeps `answer` for the posted game: the counters of an answer given before come out, the new
// one's go in (a pair of each team's counters), and the ledger row takes it; one transaction.
void record(const LeagueDatabase &db, const SeasonLedger::PostedGame &posted, Answer answer);
// The same for the game SeasonLedger::find gives for the slot, read within the same transaction;
// false, with nothing changed, when none is posted there.
bool recordAt(const LeagueDatabase &db, qint16 week, qint16 slot, const QString &away,
              const QString &home, Answer answer);

// Within the caller's transaction, after the lines of `games` changed: each posted game among them
// with a box score and a line takes the answer its line gives, where the answer kept (or none)
// differs. Returns how many answers changed.
int followLines(const LeagueDatabase &db, const QVector<GameLines::Line> &games);

// Within the caller's transaction: raises (sign +1) or lowers (sign -1) the counters `answer`
// gives each team.
void apply(const LeagueDatabase &db, const QString &away, const QString &home, Answer answer,
           int sign);

// For a game posted before the ledger, which kept no answer: whether the answer for the game the
// two teams posted last is in, each having as many answers as games.
bool isRecorded(const LeagueDatabase &db, const QString &away, const QString &home);

} // namespace SpreadCounters
