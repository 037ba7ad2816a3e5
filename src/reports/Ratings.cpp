#include "Ratings.h"

#include "store/LeagueDatabase.h"
#include "store/SchemaCheck.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace Ratings {

QVector<Game> scoreLog(const LeagueDatabase &db)
{
    SchemaCheck::verifyFields(db, QStringLiteral("scores"), {QStringLiteral("Teamaway"), QStringLiteral("awayscore"),
                                                             QStringLiteral("Teamhome"), QStringLiteral("homescore")});
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT Teamaway, awayscore, Teamhome, homescore FROM scores ORDER BY rowid"));
    const QString context = QStringLiteral("reading the score log");
    LeagueDatabase::exec(q, context);
    QVector<Game> games;
    while (LeagueDatabase::next(q, context))
        games << Game{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()};
    return games;
}

QHash<QString, double> simpleRatings(const QVector<Game> &games, double tolerance)
{
    QHash<QString, double> marginSum;
    QHash<QString, QStringList> opponents; // one entry per game
    for (const Game &g : games) {
        const int margin = g.homeScore - g.awayScore;
        marginSum[g.home] += margin;
        marginSum[g.away] -= margin;
        opponents[g.home] << g.away;
        opponents[g.away] << g.home;
    }
    QHash<QString, double> averageMargin;
    for (auto it = marginSum.cbegin(); it != marginSum.cend(); ++it)
        averageMargin[it.key()] = it.value() / opponents.value(it.key()).size();

    // Damping keeps the iteration from swinging on schedules that split into two camps.
    QHash<QString, double> rating = averageMargin;
    for (int step = 0; step < 100000; ++step) {
        QHash<QString, double> next;
        double largestMove = 0;
        for (auto it = rating.cbegin(); it != rating.cend(); ++it) {
            double opponentSum = 0;
            const QStringList &played = opponents.value(it.key());
            for (const QString &opponent : played)
                opponentSum += rating.value(opponent);
            const double formula = averageMargin.value(it.key()) + opponentSum / played.size();
            const double value = 0.5 * it.value() + 0.5 * formula;
            largestMove = std::max(largestMove, std::abs(value - it.value()));
            next.insert(it.key(), value);
        }
        rating = next;
        if (largestMove <= tolerance)
            break;
    }
    double mean = 0;
    for (double r : std::as_const(rating))
        mean += r;
    if (!rating.isEmpty())
        mean /= rating.size();
    for (double &r : rating)
        r -= mean;
    return rating;
}

double homeEdge(const QVector<Game> &games)
{
    constexpr double prior = 2.5;
    constexpr double weight = 32;
    double sum = 0;
    for (const Game &g : games)
        sum += g.homeScore - g.awayScore;
    return (sum + prior * weight) / (games.size() + weight);
}

QVector<TeamRow> teamRows(const LeagueDatabase &db, const QStringList &fields)
{
    // Named, so that a field the season lacks is told rather than read as zero.
    const QStringList wanted = QStringList{QStringLiteral("teamname")} + fields;
    SchemaCheck::verifyFields(db, QStringLiteral("teaminfo"), wanted);
    QStringList quoted;
    for (const QString &field : wanted)
        quoted << LeagueDatabase::quoteIdentifier(field);
    QSqlQuery q = db.prepare(QStringLiteral("SELECT %1 FROM teaminfo ORDER BY rowid").arg(quoted.join(QLatin1Char(','))));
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
    return {QStringLiteral("coveredytd"), QStringLiteral("dncoverytd"), QStringLiteral("pushytd")};
}

QVariant ratio(double numerator, double divisor)
{
    return divisor == 0 ? QVariant() : QVariant(numerator / divisor);
}

} // namespace Ratings
