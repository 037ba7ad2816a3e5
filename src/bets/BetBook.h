#pragma once

#include "Bet.h"

#include <QVector>

class LeagueDatabase;

// The season's bets, kept in the table `bets`. A bet of a posted game is stored settled by its
// score; the posting settles the others (settleGame inside its own transaction).
namespace BetBook {

// Every bet, newest first (by when it was placed, then by when it was stored); a placed text that
// is no time comes last.
QVector<Bet::Wager> read(const LeagueDatabase &db);

// Why `wager` cannot be stored, naming the field or the game that is not on the schedule.
std::optional<QString> problem(const LeagueDatabase &db, const Bet::Wager &wager);

// Each is one transaction and throws KelvaroError saying why when nothing was stored: a bad field,
// a game not on the schedule, a bet that is no longer there. A placed time is stored as
// Bet::placedFrom() writes it (now when empty); an edit keeps a text of a season made before that
// is no time, when it is left as it was.
qint64 add(const LeagueDatabase &db, const Bet::Wager &wager);
void update(const LeagueDatabase &db, const Bet::Wager &wager);
void erase(const LeagueDatabase &db, qint64 id);
// What addAll stored, and what it passed over as kept already.
struct Added
{
    int stored = 0;
    int passedOver = 0;
};
// Every one of `wagers` not kept already, or none when one is refused; `where` names each one for
// the message of the first refused. A wager is kept already when a stored bet has all its fields
// (a wager without a placed time matches any), each stored bet standing for one wager: a bet placed
// twice is stored twice when the season has it neither time.
Added addAll(const LeagueDatabase &db, const QVector<Bet::Wager> &wagers, const QStringList &where);

// Settles every bet of the game by its score (sign +1) or reopens them (sign -1), inside the
// caller's transaction.
void settleGame(const LeagueDatabase &db, int week, const QString &away, const QString &home,
                int awayScore, int homeScore, int sign);

// A bet whose stored result or net differs from what its game's score (or its being unposted)
// gives.
struct Mismatch
{
    Bet::Wager stored;
    Bet::Result expected;
    double expectedNet;
};
QVector<Mismatch> mismatches(const LeagueDatabase &db);
// Writes the expected result and net of each, inside the caller's transaction.
void resettle(const LeagueDatabase &db, const QVector<Mismatch> &mismatches);

// A bet with its closing-line value, none without a closing line for its side.
struct Reviewed
{
    Bet::Wager wager;
    std::optional<double> closingPoints;
    std::optional<double> closingProbability;
};
QVector<Reviewed> review(const LeagueDatabase &db);

// "Week 3, Buffalo at Miami, spread home -3.5": a bet as messages name it.
QString describe(const Bet::Wager &wager);

} // namespace BetBook
