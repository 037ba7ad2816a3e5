#pragma once

#include "store/BoxCounters.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

// The box score of one game as the statistics entry form holds it: its rows, its 44 boxes and
// the reading of their texts into numbers, with every check that comes before a posting.
namespace BoxScore {

enum Side { Away, Home };

inline Side opponent(Side side)
{
    return side == Away ? Home : Away;
}
// The figures (Stat, Score, ..., TimeOfPossession) and the counters they feed are the store's.
using namespace BoxCounters;

// A row of the form: its label, the row name and the run of periods after it, and its place
// on the form's design surface (twips).
struct Row
{
    QString label;
    QString name;
    int periods;
    int y;
};

struct Box
{
    QString name;
    Side side;
    Stat stat;
    int row; // index into rows()
};

const QVector<Row> &rows();
// The 44 boxes in the order of the Enter chain and of the tab order.
const QVector<Box> &boxes();
QString caption(const Row &row);
// What a masked box shows when nothing is typed in it.
inline QString emptyTime()
{
    return QStringLiteral("__:__");
}

struct TeamLine
{
    std::array<qint16, StatCount> stats{};
    int possessionSeconds = 0;
};

struct Game
{
    QString away;
    QString home;
    std::array<TeamLine, 2> sides;
    const QString &team(Side side) const { return side == Away ? away : home; }
};

struct Problem
{
    enum Kind { Blank, BadEntry, NoGame };
    Kind kind;
    QString box; // the box to put the focus in; empty for "No Game"
    QString message;
};

struct Reading
{
    std::optional<Problem> problem; // the game must not be posted
    Game game;
    QStringList slips; // figures that disagree, likely typing slips; the user decides
};

// Which boxes hold the game: all of them, or the two scores alone (a game known by its scores
// only, its other boxes left blank).
enum class Figures { All, ScoresAlone };

// `texts` by box name, the masked boxes as shown ("__:__" when untouched).
Reading read(const QHash<QString, QString> &texts, const QString &away, const QString &home,
             Figures figures = Figures::All);
// The texts by box name that read back as `game`, the times as "mm:ss"; the boxes `figures`
// leaves out are blank.
QHash<QString, QString> texts(const Game &game, Figures figures = Figures::All);
// Whether every box but the two scores is blank, the times untouched.
bool scoresAloneTyped(const QHash<QString, QString> &texts);

} // namespace BoxScore
