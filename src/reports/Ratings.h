#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

class LeagueDatabase;

// Team strength figures worked out from the season so far.
namespace Ratings {

struct Game
{
    QString away;
    int awayScore = 0;
    QString home;
    int homeScore = 0;
    int week = 0;
};

// The score log in posting order.
QVector<Game> scoreLog(const LeagueDatabase &db);

// Simple Rating System: each team's rating is its average margin plus the average rating of
// the opponents it played, one term per game. Solved by damped iteration from the margins until
// no rating moves by more than `tolerance`, then recentred to mean 0. Only teams with games.
QHash<QString, double> simpleRatings(const QVector<Game> &games, double tolerance = 0.0005);

// How many games of margin 0 against an average team the power rating adds to each team's own,
// chosen by the walk-forward test of the README ("Choosing the shrinkage of the power rating").
inline constexpr double ShrinkageGames = 6;

// Power rating: the Simple Rating System as if each team had also played `virtualGames` games of
// margin 0 against a team rated 0, so that a rating of few games stays near the average.
QHash<QString, double> powerRatings(const QVector<Game> &games,
                                    double virtualGames = ShrinkageGames);

// Our line of a game: the points the home team is expected to win by, from the power ratings and
// the home edge of `games`. A team without games rates 0.
class LineModel
{
public:
    explicit LineModel(const QVector<Game> &games, double virtualGames = ShrinkageGames);
    double line(const QString &away, const QString &home) const;
    double power(const QString &team) const { return m_power.value(team); }

private:
    QHash<QString, double> m_power;
    double m_homeEdge = 0;
};

// The league's average home margin shrunk toward 2.5 points with the weight of 32 games.
double homeEdge(const QVector<Game> &games);

// Every teaminfo row in stored order: teamname and `fields`, each by its lower-case name. Throws
// KelvaroError naming a field that the season lacks or holds as another kind.
using TeamRow = QHash<QString, QVariant>;
QVector<TeamRow> teamRows(const LeagueDatabase &db, const QStringList &fields);

// coveredytd, dncoverytd and pushytd: a team's record against the spread this season.
QStringList spreadFields();

// A ratio that is null when the divisor is 0.
QVariant ratio(double numerator, double divisor);

} // namespace Ratings
