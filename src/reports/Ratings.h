#pragma once

#include "lines/LineEdge.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

class LeagueDatabase;
namespace GameLines {
class LineBook;
}

// Team strength figures worked out from the season so far.
namespace Ratings {

struct Game
{
    QString away;
    int awayScore = 0;
    QString home;
    int homeScore = 0;
    int week = 0;
    bool neutral = false; // no home edge on a neutral site
};

// The score log in posting order, each game's site from its line in `lines` (all weeks'), for a
// reader that uses the lines itself too.
QVector<Game> scoreLog(const LeagueDatabase &db, const GameLines::LineBook &lines);
QVector<Game> scoreLog(const LeagueDatabase &db);

// A team's rating before its first game (points better than an average team), by team name.
using Prior = QHash<QString, double>;

// The settings below were chosen by the walk-forward test of the README ("Choosing the model's
// settings").
// How many games of margin 0 against the prior (a team rated 0 without one) the power rating
// adds to each team's own.
inline constexpr double ShrinkageGames = 7;
// The share of last season's final rating a team keeps as its prior.
inline constexpr double PriorKept = 0.8;
// How many games' weight the era's home edge has against the season's own home margins: so many
// that the season's own count for next to nothing, as the walk-forward test found them noise.
inline constexpr double HomeEdgeGames = 1e9;
// The most points of a game's margin the power rating counts: a blowout past it tells little more
// of the teams than a win by this much.
inline constexpr double MarginCap = 38;
// The spread of margins around a line, in points: ours, and the market's closing line.
inline constexpr double OurDeviation = LineEdge::OurDeviation;
inline constexpr double MarketDeviation = 12.5;

// The home edge of a typical season (the market's average home line off neutral sites): about
// 2000, today, and in `year`, straight between the two and the nearer one outside them.
inline constexpr double EarlyHomeEdge = 2.55;
inline constexpr double TodayHomeEdge = 1.75;
double eraHomeEdge(int year);

// The season's games so far as the normal equations of their least-squares ratings, gathered a
// game at a time, so that a week's ratings cost a solve of teams x teams, not a pass over games.
class Fit
{
public:
    explicit Fit(const QVector<Game> &games = {}, double marginCap = MarginCap);
    ~Fit();
    Fit(const Fit &) = delete;
    Fit &operator=(const Fit &) = delete;
    void add(const Game &game);

    // Simple Rating System: each team's rating is its average margin plus the average rating of
    // the opponents it played, recentred to mean 0; teams that only met each other hold their
    // games' weighted mean at 0. Only teams with games.
    QHash<QString, double> simple() const;
    // Power rating: the least-squares ratings of the margins, each at most the margin cap, net of
    // `homeEdge` (none on a neutral site), as if each team had also played `virtualGames` games of
    // margin 0 against its prior, recentred to mean 0. Teams with games or a prior.
    QHash<QString, double> power(const Prior &prior, double virtualGames, double homeEdge) const;
    // The league's average home margin off neutral sites (each at most the cap), shrunk toward
    // `era` with the weight of `weight` games.
    double homeEdge(double era, double weight = HomeEdgeGames) const;

private:
    struct Equations;
    int teamIndex(const QString &team);

    QHash<QString, int> m_index;
    std::unique_ptr<Equations> m_equations;
    double m_marginCap;
    double m_homeMargins = 0;
    int m_homeGames = 0;
};

QHash<QString, double> simpleRatings(const QVector<Game> &games);

// Our line of a game: the points the home team is expected to win by, from the power ratings and
// the home edge (none on a neutral site). A team without games or prior rates 0.
struct Settings
{
    double virtualGames = ShrinkageGames;
    double eraHomeEdge = TodayHomeEdge;
    double homeEdgeGames = HomeEdgeGames;
};

class LineModel
{
public:
    LineModel(const Fit &fit, const Prior &prior, const Settings &settings);
    explicit LineModel(const QVector<Game> &games, const Prior &prior = {},
                       const Settings &settings = Settings());
    double line(const QString &away, const QString &home, bool neutral = false) const;
    double power(const QString &team) const { return m_power.value(team); }
    const QHash<QString, double> &powers() const { return m_power; }
    double homeEdge() const { return m_homeEdge; }
    // Whether the team has a game or a prior to be rated by.
    bool knows(const QString &team) const { return m_power.contains(team); }

private:
    QHash<QString, double> m_power;
    double m_homeEdge = 0;
};

// The model's settings for the season of `db`: the era's home edge of its year.
Settings settingsOf(const LeagueDatabase &db);

// The home team's chance of winning when it is expected to win by `line` points, margins spread
// around the line by `deviation`.
double homeWinProbability(double line, double deviation);

// Every teaminfo row in stored order: teamname and `fields`, each by its lower-case name. Throws
// KelvaroError naming a field that the season lacks or holds as another kind.
using TeamRow = QHash<QString, QVariant>;
QVector<TeamRow> teamRows(const LeagueDatabase &db, const QStringList &fields);

// coveredytd, dncoverytd and pushytd: a team's record against the spread this season.
QStringList spreadFields();

// A ratio that is null when the divisor is 0.
QVariant ratio(double numerator, double divisor);

} // namespace Ratings
