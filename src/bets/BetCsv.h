#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class LeagueDatabase;

// The season's bets as a CSV file with a header row: the bet's fields, and on export its result,
// net and closing-line value after them.
namespace BetCsv {

// The largest bets file read: a bettor's whole history is a small part of it.
inline constexpr qint64 MaxFileBytes = 8 << 20;

// Stores every row of the file, or none: a row that cannot be read or matched to a game of the
// season throws KelvaroError naming `source` and its line. Returns how many bets were stored.
int import(const LeagueDatabase &db, const QByteArray &bytes, const QString &source);

// Every bet, newest first; a closing-line value without a closing line is an empty cell.
QByteArray exportAll(const LeagueDatabase &db);

} // namespace BetCsv
