#include "Predictions.h"

#include "SeasonPrior.h"
#include "lines/GameLines.h"
#include "lines/LineEdge.h"
#include "lines/LineNotation.h"
#include "lines/LineSettings.h"
#include "schedule/ScheduleWeek.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/SeasonProgress.h"
#include "store/TeamInfo.h"

Predictor::Predictor(const LeagueDatabase &db, const GameLines::LineBook &lines,
                     const QStringList &teamFields)
    : m_model(Ratings::scoreLog(db, lines), SeasonPrior::read(db), Ratings::settingsOf(db))
{
    const QStringList own = {TeamInfo::totalGamesPlayed(), TeamInfo::pointsFor(),
                             TeamInfo::pointsAgainst()};
    double points = 0;
    double games = 0;
    for (const Ratings::TeamRow &row : Ratings::teamRows(db, own + teamFields)) {
        m_teams.insert(row.value(TeamInfo::teamName()).toString(), row);
        points += row.value(TeamInfo::pointsFor()).toDouble();
        games += row.value(TeamInfo::totalGamesPlayed()).toDouble();
    }
    if (games > 0)
        m_leaguePoints = points / games;
}

QVariant Predictor::pointsPerGame(const Ratings::TeamRow &row, const QString &field) const
{
    const double games = row.value(TeamInfo::totalGamesPlayed()).toDouble();
    if (games <= 0)
        return {};
    constexpr double k = Ratings::ShrinkageGames;
    return (row.value(field).toDouble() + k * m_leaguePoints) / (games + k);
}

const Ratings::TeamRow &Predictor::team(const QString &name) const
{
    const auto it = m_teams.constFind(name);
    if (it == m_teams.cend())
        throw KelvaroError(QStringLiteral("The team \"%1\" has no row in teaminfo.").arg(name));
    return it.value();
}

Predictor::Prediction Predictor::predict(const QString &away, const QString &home,
                                         bool neutral) const
{
    const Ratings::TeamRow &a = team(away);
    const Ratings::TeamRow &h = team(home);
    Prediction p;
    p.line = m_model.line(away, home, neutral);
    p.homeWinProbability = Ratings::homeWinProbability(p.line, Ratings::OurDeviation);
    p.rated = m_model.knows(away) && m_model.knows(home);
    const QVariant awayFor = pointsPerGame(a, TeamInfo::pointsFor());
    const QVariant homeFor = pointsPerGame(h, TeamInfo::pointsFor());
    if (!awayFor.isNull() && !homeFor.isNull()) {
        const double total =
            (awayFor.toDouble() + pointsPerGame(h, TeamInfo::pointsAgainst()).toDouble() +
             homeFor.toDouble() + pointsPerGame(a, TeamInfo::pointsAgainst()).toDouble()) /
            2;
        p.total = total;
        p.awayPoints = total / 2 - p.line / 2;
        p.homePoints = total / 2 + p.line / 2;
    }
    return p;
}

MarketView marketView(const Predictor::Prediction &p, const QString &away, const QString &home,
                      const std::optional<double> &spread, const std::optional<double> &total)
{
    MarketView view;
    view.ours = LineNotation::favourite(p.line, away, home);
    if (spread) {
        view.market = LineNotation::favourite(*spread, away, home);
        view.marketMargin = *spread;
        view.edge = p.line - *spread;
        const LineEdge::Pick pick =
            p.rated ? LineEdge::pick(p.line, *spread, LineSettings::pickThreshold())
                    : LineEdge::Pick::None;
        view.pick = pick == LineEdge::Pick::Home   ? home
                    : pick == LineEdge::Pick::Away ? away
                                                   : QString();
    }
    if (total) {
        view.marketTotal = *total;
        if (!p.total.isNull() && p.rated)
            view.lean = LineEdge::lean(p.total.toDouble(), *total);
    }
    return view;
}

namespace Predictions {

ReportTable dataSet(const LeagueDatabase &db)
{
    const int week = SeasonProgress::read(db).week;
    ReportTable table;
    table.columns = {
        QStringLiteral("game"),        QStringLiteral("away"),         QStringLiteral("home"),
        QStringLiteral("market"),      QStringLiteral("marketmargin"), QStringLiteral("ourline"),
        QStringLiteral("line"),        QStringLiteral("edge"),         QStringLiteral("pick"),
        QStringLiteral("markettotal"), QStringLiteral("total"),        QStringLiteral("lean"),
        QStringLiteral("awaypoints"),  QStringLiteral("homepoints"),   QStringLiteral("homewin"),
        QStringLiteral("awayatsw"),    QStringLiteral("awayatsl"),     QStringLiteral("awayatsp"),
        QStringLiteral("homeatsw"),    QStringLiteral("homeatsl"),     QStringLiteral("homeatsp")};
    table.emptyNote = QStringLiteral("No games are scheduled for week %1.").arg(week);

    Recordset schedule(db, QStringLiteral("Schedule"));
    const QVector<ScheduleWeek::Game> games = ScheduleWeek::readWeek(schedule, qint16(week));
    if (games.isEmpty())
        return table;
    const GameLines::LineBook lines(db);
    const Predictor predictor(db, lines, Ratings::spreadFields());
    for (int game = 1; game <= games.size(); ++game) {
        const QString &away = games.at(game - 1).away;
        const QString &home = games.at(game - 1).home;
        if (away == League::noGame())
            break;
        const GameLines::Line line = lines.of(week, away, home);
        const Predictor::Prediction p = predictor.predict(away, home, line.neutral);
        const Ratings::TeamRow &a = predictor.team(away);
        const Ratings::TeamRow &h = predictor.team(home);
        const MarketView v = marketView(p, away, home, line.spread, line.total);
        table.rows << QVector<QVariant>{game,
                                        away,
                                        home,
                                        v.market,
                                        v.marketMargin,
                                        v.ours,
                                        p.line,
                                        v.edge,
                                        v.pick,
                                        v.marketTotal,
                                        p.total,
                                        v.lean,
                                        p.awayPoints,
                                        p.homePoints,
                                        p.homeWinProbability,
                                        a.value(TeamInfo::coveredYtd()),
                                        a.value(TeamInfo::notCoveredYtd()),
                                        a.value(TeamInfo::pushYtd()),
                                        h.value(TeamInfo::coveredYtd()),
                                        h.value(TeamInfo::notCoveredYtd()),
                                        h.value(TeamInfo::pushYtd())};
    }
    return table;
}

Ours oursFor(const Predictor &predictor, const GameLines::LineBook &lines, int week,
             const QString &away, const QString &home)
{
    const GameLines::Line line = lines.of(week, away, home);
    const Predictor::Prediction p = predictor.predict(away, home, line.neutral);
    Ours ours;
    if (p.rated)
        ours.line = p.line;
    if (!p.total.isNull())
        ours.total = p.total.toDouble();
    return ours;
}

} // namespace Predictions
