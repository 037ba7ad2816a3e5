#pragma once

#include "entry/BoxScore.h"
#include "entry/GameAdvance.h"
#include "entry/SpreadCounters.h"
#include "store/Recordset.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

class LeagueDatabase;

// A season of the shipped 31-team league in a temporary folder (WAL, synchronous=FULL as the
// application runs it).
class BenchSeason
{
public:
    enum class Stage {
        League,    // no games scheduled
        Scheduled, // the 1999 schedule and its lines imported, the cursor on week 1 game 1
        Played,    // and its regular season posted, the cursor on week 18 game 1
    };
    static constexpr qint16 RegularWeeks = 17;

    explicit BenchSeason(Stage stage = Stage::League);
    // A copy of the season folder `made`, for a benchmark that makes its own season once.
    explicit BenchSeason(const QString &made);
    QString path() const { return m_dir.path(); }
    // kv98.mdb of the season.
    QString databasePath() const;

private:
    QTemporaryDir m_dir;
};

// Deterministic made-up figures for the rest of a box score, its scores kept: every run posts
// the same games.
class MadeUpFigures
{
public:
    explicit MadeUpFigures(quint64 seed) : m_state(seed) {}
    void fill(BoxScore::Game &game);

private:
    qint16 between(int low, int high);

    quint64 m_state;
};

// The games of the 1999 season as they were: the real scores and the spread answers the real
// lines give, with deterministic made-up figures for the rest of each box score.
namespace Season1999 {

struct Result
{
    BoxScore::Game game;
    SpreadCounters::Answer answer;
};

// By week, away and home team name.
const Result &result(qint16 week, const QString &away, const QString &home);

} // namespace Season1999

// The statistics entry form's cycle through the core functions: the game at the season cursor
// is posted, its spread answer recorded and the cursor advanced (GTL.kv written).
class GameCycle
{
public:
    explicit GameCycle(const LeagueDatabase &db);
    const GameAdvance::Slot &slot() const { return m_slot; }
    SeasonCursor place() const { return m_cursor.place; }
    void playNext();
    bool seasonOver() const;
    // The next game is its week's last: its advance moves to the next week and backs the season up.
    bool endsWeek() const;
    // Back to game 1 of `week`, the games from there on out of the ledger, for another pass over
    // the same games.
    void rewind(qint16 week = 1);

private:
    const LeagueDatabase &m_db;
    Recordset m_schedule;
    GameAdvance::Cursor m_cursor;
    GameAdvance::Slot m_slot;
};
