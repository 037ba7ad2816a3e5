#pragma once

#include "BetBook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The season's bets as a CSV file with a header row: the bet's fields, and on export its result,
// net and closing-line value after them.
namespace BetCsv {

// The largest bets file read: a bettor's whole history is a small part of it.
inline constexpr qint64 MaxFileBytes = 8 << 20;

// The tables a season must have to import or export its bets.
QStringList tablesUsed();

// Stores every row of the file not kept already (BetBook::addAll), or none: a row that cannot be
// read or matched to a game of the season throws KelvaroError naming `source` and its line.
BetBook::Added import(const LeagueDatabase &db, const QByteArray &bytes, const QString &source);

// Every bet, newest first; a closing-line value without a closing line is an empty cell.
QByteArray exportAll(const LeagueDatabase &db);

// import() of the file at `path`, read within MaxFileBytes; messages name it `shownAs`.
BetBook::Added importFile(const LeagueDatabase &db, const QString &path, const QString &shownAs);
// exportAll() written to `path` whole or not at all; refuses a file of the season in
// `seasonFolder`.
void exportFile(const LeagueDatabase &db, const QString &path, const QString &seasonFolder);

} // namespace BetCsv
