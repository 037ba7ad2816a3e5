#include "Ratings.h"

#include "lines/GameLines.h"
#include "store/LeagueDatabase.h"
#include "store/SchemaCheck.h"
#include "store/TeamInfo.h"

#include <Eigen/Dense>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace Ratings {

QVector<Game> scoreLog(const LeagueDatabase &db, const GameLines::LineBook &lines)
{
    SchemaCheck::verifyFields(db, QStringLiteral("scores"),
                              {QStringLiteral("Teamaway"), QStringLiteral("awayscore"),
                               QStringLiteral("Teamhome"), QStringLiteral("homescore")});
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT Teamaway, awayscore, Teamhome, homescore, Week FROM scores ORDER BY rowid"));
    const QString context = QStringLiteral("reading the score log");
    LeagueDatabase::exec(q, context);
    QVector<Game> games;
    while (LeagueDatabase::next(q, context)) {
        Game game{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(),
                  q.value(3).toInt(), q.value(4).toInt()};
        game.neutral = lines.of(game.week, game.away, game.home).neutral;
        games << game;
    }
    return games;
}

QVector<Game> scoreLog(const LeagueDatabase &db)
{
    return scoreLog(db, GameLines::LineBook(db));
}

double eraHomeEdge(int year)
{
    constexpr int early = 2000;
    constexpr int today = 2024;
    const double t = std::clamp(double(year - early) / (today - early), 0.0, 1.0);
    return EarlyHomeEdge + t * (TodayHomeEdge - EarlyHomeEdge);
}

// Per team: games played, the sum of its margins (as played for the Simple Rating System, capped
// for the power rating), and home minus away games off neutral sites; between teams: minus the
// number of games they played, the Laplacian of the schedule.
struct Fit::Equations
{
    Eigen::MatrixXd laplacian;
    Eigen::VectorXd marginSum;
    Eigen::VectorXd cappedMarginSum;
    Eigen::VectorXd homeBalance;
};

Fit::Fit(const QVector<Game> &games, double marginCap)
    : m_equations(std::make_unique<Equations>()), m_marginCap(marginCap)
{
    for (const Game &game : games)
        add(game);
}

Fit::~Fit() = default;

int Fit::teamIndex(const QString &team)
{
    const auto it = m_index.constFind(team);
    if (it != m_index.cend())
        return it.value();
    const int index = int(m_index.size());
    m_index.insert(team, index);
    Equations &e = *m_equations;
    e.laplacian.conservativeResize(index + 1, index + 1);
    e.laplacian.row(index).setZero();
    e.laplacian.col(index).setZero();
    e.marginSum.conservativeResize(index + 1);
    e.marginSum(index) = 0;
    e.cappedMarginSum.conservativeResize(index + 1);
    e.cappedMarginSum(index) = 0;
    e.homeBalance.conservativeResize(index + 1);
    e.homeBalance(index) = 0;
    return index;
}

void Fit::add(const Game &game)
{
    const int home = teamIndex(game.home);
    const int away = teamIndex(game.away);
    Equations &e = *m_equations;
    const double margin = game.homeScore - game.awayScore;
    const double capped = std::clamp(margin, -m_marginCap, m_marginCap);
    e.laplacian(home, home) += 1;
    e.laplacian(away, away) += 1;
    e.laplacian(home, away) -= 1;
    e.laplacian(away, home) -= 1;
    e.marginSum(home) += margin;
    e.marginSum(away) -= margin;
    e.cappedMarginSum(home) += capped;
    e.cappedMarginSum(away) -= capped;
    if (!game.neutral) {
        e.homeBalance(home) += 1;
        e.homeBalance(away) -= 1;
        m_homeMargins += capped;
        ++m_homeGames;
    }
}

namespace {

// The ratings of `index` from the solution `r`, recentred to mean 0.
QHash<QString, double> centred(const QHash<QString, int> &index, const Eigen::VectorXd &r)
{
    const double mean = r.size() > 0 ? r.mean() : 0;
    QHash<QString, double> result;
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        result.insert(it.key(), r(it.value()) - mean);
    return result;
}

// Which teams are joined by games, as a group number per team.
QVector<int> groups(const Eigen::MatrixXd &laplacian)
{
    const int teams = int(laplacian.rows());
    QVector<int> group(teams, -1);
    int next = 0;
    for (int start = 0; start < teams; ++start) {
        if (group.at(start) >= 0)
            continue;
        QVector<int> stack{start};
        group[start] = next;
        while (!stack.isEmpty()) {
            const int t = stack.takeLast();
            for (int u = 0; u < teams; ++u) {
                if (laplacian(t, u) != 0 && group.at(u) < 0) {
                    group[u] = next;
                    stack << u;
                }
            }
        }
        ++next;
    }
    return group;
}

} // namespace

QHash<QString, double> Fit::simple() const
{
    const Equations &e = *m_equations;
    // The margins fix ratings only up to a level per group of teams that met each other: each
    // group's ratings weighted by games are held at 0, which keeps the system positive definite.
    const QVector<int> group = groups(e.laplacian);
    Eigen::MatrixXd a = e.laplacian;
    const Eigen::VectorXd games = e.laplacian.diagonal();
    for (int t = 0; t < a.rows(); ++t) {
        for (int u = 0; u < a.rows(); ++u) {
            if (group.at(t) == group.at(u))
                a(t, u) += games(t) * games(u);
        }
    }
    return centred(m_index, a.llt().solve(e.marginSum));
}

QHash<QString, double> Fit::power(const Prior &prior, double virtualGames, double homeEdge) const
{
    QHash<QString, int> index = m_index;
    for (auto it = prior.cbegin(); it != prior.cend(); ++it) {
        if (!index.contains(it.key()))
            index.insert(it.key(), int(index.size()));
    }
    const Equations &e = *m_equations;
    const int played = int(m_index.size());
    const int teams = int(index.size());
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(teams, teams);
    a.topLeftCorner(played, played) = e.laplacian;
    a.diagonal().array() += virtualGames;
    Eigen::VectorXd b = Eigen::VectorXd::Zero(teams);
    b.head(played) = e.cappedMarginSum - homeEdge * e.homeBalance;
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        b(it.value()) += virtualGames * prior.value(it.key());
    return centred(index, a.llt().solve(b));
}

double Fit::homeEdge(double era, double weight) const
{
    return (m_homeMargins + era * weight) / (m_homeGames + weight);
}

QHash<QString, double> simpleRatings(const QVector<Game> &games)
{
    return Fit(games).simple();
}

LineModel::LineModel(const Fit &fit, const Prior &prior, const Settings &settings)
    : m_homeEdge(fit.homeEdge(settings.eraHomeEdge, settings.homeEdgeGames))
{
    m_power = fit.power(prior, settings.virtualGames, m_homeEdge);
}

LineModel::LineModel(const QVector<Game> &games, const Prior &prior, const Settings &settings)
    : LineModel(Fit(games), prior, settings)
{}

double LineModel::line(const QString &away, const QString &home, bool neutral) const
{
    return power(home) - power(away) + (neutral ? 0 : m_homeEdge);
}

Settings settingsOf(const LeagueDatabase &db)
{
    Settings settings;
    if (const int year = GameLines::seasonYear(db); year > 0)
        settings.eraHomeEdge = eraHomeEdge(year);
    return settings;
}

double homeWinProbability(double line, double deviation)
{
    return LineEdge::normalBelow(line / deviation);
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
