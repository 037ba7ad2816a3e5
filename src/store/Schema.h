#pragma once

#include "League.h"

#include <QStringList>
#include <QVector>

class LeagueDatabase;

// Tables, fields and indexes of a season database, and its required rows.
namespace Schema {

inline constexpr int ScheduleWeeks = 24;
inline constexpr int GamesPerWeek = 16;

// Every teaminfo field that holds a count (all but teamname, division, fieldtype, mov, top).
QStringList teaminfoCounts();
// The Schedule fields in ordinal order: Week, Away, Home, Away1, Home1, ..., Away15, Home15.
QStringList scheduleFields();
// Field names of game g (1 to 16) in a Schedule row.
QString awayField(int game);
QString homeField(int game);

// A teaminfo count of the games posted with their box scores, and the count it equals in a season
// made before a game could be posted with its scores alone, where every game came with its box.
struct BoxScoreCount
{
    QString field;
    QString beforeScoresOnly;
};
const QVector<BoxScoreCount> &boxScoreCounts();
// Those the season's teaminfo lacks, as the file has it now.
QVector<BoxScoreCount> boxScoreCountsMissing(const LeagueDatabase &db);
// Whether the ledger marks the games posted with their scores alone, as the file has it now.
bool marksScoresOnly(const LeagueDatabase &db);

// The box figures a boxscores row keeps of each side, those of BoxCounters::figures in their
// order, the time of possession (in seconds) last; a row's field is the side ("away", "home") and
// the figure.
QStringList boxFigures();

// A field as a new season declares it: its kind is the type SQLite gives for it, `rest` the
// remainder of its definition; `since` is the format version whose upgrade adds it to a table
// made before, 0 when it came with its table.
struct Field
{
    QString name;
    QString kind;
    QString rest;
    int since = 0;

    QString definition() const;
};
// A table, its fields in order and the statements making its indexes.
struct Table
{
    QString name;
    QVector<Field> fields;
    QStringList indexes;
};
// Every table of a new season but the series tables, in the order made; what the season check
// measures a season by.
const QVector<Table> &tables();
// The fields of each team's series table.
const QVector<Field> &seriesFields();

// Creates every table and index in an empty season database and fills the required rows:
// teaminfo, a series table per team, weeks 1 to 24 of "No Game", a matchup row per game slot,
// the lines address, a weather address per team and the cursor on game 1 of week 1; the table of
// lines is empty. One transaction.
void create(const LeagueDatabase &db, const QVector<League::Team> &teams);

// The format version a season file was made in (LeagueDatabase::SchemaVersion for a new one).
int version(const LeagueDatabase &db);
// Brings a season of an older version to today's within the caller's transaction, one step per
// version: version 1 (31 game slots, six divisions) gains the division counters, the 16th game
// slot and its matchup row; version 2 gains the table of lines, empty; version 3 gains the
// boxscores ledger, which lists the games the score log holds as posted without a box score;
// version 4 gains the counts of each team's games posted with their box scores and of their
// points (boxScoreCounts), each equal to the count it stood for; version 5 the prior table, empty,
// and the lines' moneylines, unknown; version 6 the score log's index by week and teams; version 7
// the bettor's bets, none; version 8 the table of the season cursor, without its row (the season's
// opening takes it from the progress file).
// Every stored value stays as it was.
// Returns what each step brought, in words ("to keep each game's betting line").
QStringList upgrade(const LeagueDatabase &db);

} // namespace Schema
