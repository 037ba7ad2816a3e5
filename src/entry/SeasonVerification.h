#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class LeagueDatabase;

// The season's totals, series records and score log computed again from the ledger and
// compared with what is stored, and every bet's result with its game's score; the repair writes
// the ledger's figures where they differ and settles the bets again.
namespace SeasonVerification {

struct Difference
{
    enum class Where { Team, Series, ScoreLog, Bet };
    Where where;
    QString team;     // empty for the score log
    QString opponent; // the series row; empty otherwise
    QString field;    // a teaminfo or series field, the score log's game, or a bet
    QVariant stored;
    QVariant fromLedger;
};

struct Findings
{
    QVector<Difference> differences;
    // Games posted before the ledger: only what their scores tell is checked for their teams.
    int gamesWithoutBox = 0;
    // Games whose spread answer is not the side their line says covered, one line each; the
    // repair leaves them, as only the user knows whether the answer or the line is wrong.
    QStringList answersAgainstLines;
};

// Throws KelvaroError when the season cannot be read.
Findings verify(const LeagueDatabase &db);

// Verifies, copies the season to backups/kv98-before-repair.mdb and writes the ledger's
// figures over every difference in one transaction, kept only when the season then verifies
// clean (else KelvaroError, nothing changed). Returns what was repaired.
Findings repair(const LeagueDatabase &db);

// One line of a difference for the user: team, field, stored value, value from the ledger.
QStringList describe(const Difference &difference);

// The sentence that says how many games had no box score (Findings::gamesWithoutBox).
QString gamesWithoutBoxText(int games);

inline constexpr const char *RepairBackupName = "kv98-before-repair.mdb";

} // namespace SeasonVerification
