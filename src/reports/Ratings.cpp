#include "Ratings.h"

#include "store/LeagueDatabase.h"
#include "store/SchemaCheck.h"
#include "store/TeamInfo.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace Ratings {

QVector<Game> scoreLog(const LeagueDatabase &db)
{
    SchemaCheck::verifyFields(db, QStringLiteral("scores"),
                              {QStringLiteral("Teamaway"), QStringLiteral("awayscore"),
                               QStringLiteral("Teamhome"), QStringLiteral("homescore")});
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT Teamaway, awayscore, Teamhome, homescore, Week FROM scores ORDER BY rowid"));
    const QString context = QStringLiteral("reading the score log");
    LeagueDatabase::exec(q, context);
    QVector<Game> games;
    while (LeagueDatabase::next(q, context))
        games << Game{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(),
                      q.value(3).toInt(), q.value(4).toInt()};
    return games;
}

namespace {

// Each team's rating is the average margin plus the average opponent rating over its games and
// `virtualGames` more of margin 0 against a team rated 0. Damped iteration from the margins
// until no rating moves by more than `tolerance`, then recentred to mean 0.
QHash<QString, double> solve(const QVector<Game> &games, double virtualGames, double tolerance)
{
    QHash<QString, int> index;
    QVector<double> marginSum;
    QVector<QVector<int>> opponents; // one entry per game
    const auto teamIndex = [&](const QString &team) {
        const auto it = index.constFind(team);
        if (it != index.cend())
            return it.value();
        index.insert(team, int(marginSum.size()));
        marginSum << 0;
        opponents << QVector<int>{};
        return int(marginSum.size() - 1);
    };
    for (const Game &g : games) {
        const int home = teamIndex(g.home);
        const int away = teamIndex(g.away);
        const int margin = g.homeScore - g.awayScore;
        marginSum[home] += margin;
        marginSum[away] -= margin;
        opponents[home] << away;
        opponents[away] << home;
    }
    const int teams = int(marginSum.size());
    QVector<double> weight(teams);
    QVector<double> rating(teams);
    for (int t = 0; t < teams; ++t) {
        weight[t] = double(opponents.at(t).size()) + virtualGames;
        rating[t] = marginSum.at(t) / weight.at(t);
    }
    // Damping keeps the iteration from swinging on schedules that split into two camps.
    QVector<double> next(teams);
    for (int step = 0; step < 100000; ++step) {
        double largestMove = 0;
        for (int t = 0; t < teams; ++t) {
            double opponentSum = 0;
            for (int opponent : opponents.at(t))
                opponentSum += rating.at(opponent);
            const double formula = (marginSum.at(t) + opponentSum) / weight.at(t);
            next[t] = 0.5 * rating.at(t) + 0.5 * formula;
            largestMove = std::max(largestMove, std::abs(next.at(t) - rating.at(t)));
        }
        std::swap(rating, next);
        if (largestMove <= tolerance)
            break;
    }
    double mean = 0;
    for (double r : std::as_const(rating))
        mean += r;
    if (teams > 0)
        mean /= teams;
    QHash<QString, double> result;
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        result.insert(it.key(), rating.at(it.value()) - mean);
    return result;
}

} // namespace

QHash<QString, double> simpleRatings(const QVector<Game> &games, double tolerance)
{
    return solve(games, 0, tolerance);
}

QHash<QString, double> powerRatings(const QVector<Game> &games, double virtualGames)
{
    return solve(games, virtualGames, 1e-7);
}

LineModel::LineModel(const QVector<Game> &games, double virtualGames)
    : m_power(powerRatings(games, virtualGames)), m_homeEdge(homeEdge(games))
{}

double LineModel::line(const QString &away, const QString &home) const
{
    return power(home) - power(away) + m_homeEdge;
}

double homeEdge(const QVector<Game> &games)
{
    constexpr double prior = 2.5;
    constexpr double weight = 32;
    double sum = 0;
    for (const Game &g : games)
        sum += g.homeScore - g.awayScore;
    return (sum + prior * weight) / (double(games.size()) + weight);
}

QVector<TeamRow> teamRows(const LeagueDatabase &db, const QStringList &fields)
{
    // Named, so that a field the season lacks is told rather than read as zero.
    const QStringList wanted = QStringList{TeamInfo::teamName()} + fields;
    SchemaCheck::verifyFields(db, QStringLiteral("teaminfo"), wanted);
    QStringList quoted;
    for (const QString &field : wanted)
        quoted << LeagueDatabase::quoteIdentifier(field);
    QSqlQuery q = db.prepare(QStringLiteral("SELECT %1 FROM teaminfo ORDER BY rowid")
                                 .arg(quoted.join(QLatin1Char(','))));
    q.setForwardOnly(true);
    const QString context = QStringLiteral("reading teaminfo");
    LeagueDatabase::exec(q, context);
    // The names once for all rows: a record per row costs more than the report's figures.
    QStringList names;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i).toLower();
    QVector<TeamRow> rows;
    while (LeagueDatabase::next(q, context)) {
        TeamRow row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i), q.value(i));
        rows << row;
    }
    return rows;
}

QStringList spreadFields()
{
    return {TeamInfo::coveredYtd(), TeamInfo::notCoveredYtd(), TeamInfo::pushYtd()};
}

QVariant ratio(double numerator, double divisor)
{
    return divisor == 0 ? QVariant() : QVariant(numerator / divisor);
}

} // namespace Ratings
