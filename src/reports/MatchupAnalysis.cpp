#include "MatchupAnalysis.h"

#include "Predictions.h"
#include "lines/GameLines.h"
#include "lines/LineNotation.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/SchemaCheck.h"
#include "store/SeasonProgress.h"
#include "store/TeamInfo.h"

#include <QSqlQuery>
#include <cmath>

namespace MatchupAnalysis {

namespace {

QString record(qint64 w, qint64 l, qint64 t)
{
    return QStringLiteral("%1-%2-%3").arg(w).arg(l).arg(t);
}

QString signedPoints(double points)
{
    const QString text = LineNotation::points(std::abs(points));
    return (points > 0   ? QStringLiteral("+")
            : points < 0 ? QStringLiteral("\u2212")
                         : QString()) +
           text;
}

// Our line against the market's, as the game's heading ends.
QString versusMarket(const MarketView &v, const QVariant &ourTotal)
{
    QString text =
        v.market.isNull()
            ? QStringLiteral("market: no line")
            : QStringLiteral("market: %1, edge %2, pick %3")
                  .arg(v.market.toString(), signedPoints(v.edge.toDouble()),
                       v.pick.toString().isEmpty() ? QStringLiteral("none") : v.pick.toString());
    if (!v.marketTotal.isNull()) {
        text +=
            QStringLiteral(" \u2014 total %1").arg(LineNotation::points(v.marketTotal.toDouble()));
        if (!ourTotal.isNull())
            text +=
                QStringLiteral(", ours %1%2")
                    .arg(QString::number(ourTotal.toDouble(), 'f', 1),
                         v.lean.toString().isEmpty() ? QString()
                                                     : QStringLiteral(": ") + v.lean.toString());
    }
    return text;
}

} // namespace

ReportTable dataSet(const LeagueDatabase &db)
{
    ReportTable table;
    table.columns = {
        QStringLiteral("game"),     QStringLiteral("matchup"),  QStringLiteral("side"),
        QStringLiteral("team"),     QStringLiteral("division"), QStringLiteral("divw"),
        QStringLiteral("divl"),     QStringLiteral("divt"),     QStringLiteral("wins"),
        QStringLiteral("losses"),   QStringLiteral("ties"),     QStringLiteral("atsw"),
        QStringLiteral("atsl"),     QStringLiteral("atsp"),     QStringLiteral("venue"),
        QStringLiteral("venuew"),   QStringLiteral("venuel"),   QStringLiteral("venuet"),
        QStringLiteral("surface"),  QStringLiteral("surfacew"), QStringLiteral("surfacel"),
        QStringLiteral("surfacet"), QStringLiteral("pfpg"),     QStringLiteral("papg"),
        QStringLiteral("takeaway"), QStringLiteral("week"),     QStringLiteral("away"),
        QStringLiteral("home")};

    SchemaCheck::verifyTable(db, QStringLiteral("this_weeks_games"));
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT * FROM this_weeks_games ORDER BY CAST(game AS INTEGER)"));
    const QString context = QStringLiteral("reading the matchup sheet");
    LeagueDatabase::exec(q, context);
    QStringList fields =
        QStringList{TeamInfo::fieldType(), TeamInfo::wins(),       TeamInfo::losses(),
                    TeamInfo::ties(),      TeamInfo::intMade(),    TeamInfo::fumblesRecovered(),
                    TeamInfo::intThrown(), TeamInfo::fumblesLost()} +
        Ratings::spreadFields();
    for (const League::Counters &c : {TeamInfo::awayRecord(), TeamInfo::homeRecord()})
        fields << c.win << c.loss << c.tie;
    for (const QString &surface : League::fieldTypes()) {
        const League::Counters c = *League::surfaceCounters(surface);
        fields << c.win << c.loss << c.tie;
    }
    const GameLines::LineBook lines(db);
    const Predictor predictor(db, lines, fields);
    const int week = SeasonProgress::read(db).week;
    while (LeagueDatabase::next(q, context)) {
        const QString away = q.value(QStringLiteral("Away")).toString();
        const QString home = q.value(QStringLiteral("Home")).toString();
        // Rows past the week's last game may hold an earlier week's games.
        if (away == League::noGame())
            break;
        const GameLines::Line line = lines.of(week, away, home);
        const Predictor::Prediction p = predictor.predict(away, home, line.neutral);
        const MarketView view = marketView(p, away, home, line.spread, line.total);
        const QString heading =
            QStringLiteral(
                "%1 at %2 \u2014 series %3: %4 \u2014 our line: %5 \u2014 %6 win: %7% \u2014 %8")
                .arg(away, home, away,
                     record(q.value(QStringLiteral("SRW")).toLongLong(),
                            q.value(QStringLiteral("SRL")).toLongLong(),
                            q.value(QStringLiteral("SRT")).toLongLong()),
                     view.ours, home, QString::number(p.homeWinProbability * 100, 'f', 1),
                     versusMarket(view, p.total));
        const QString surface = predictor.team(home).value(TeamInfo::fieldType()).toString();
        const auto surfaceCounters = League::surfaceCounters(surface);
        const struct
        {
            const char *side;
            QString team;
            const char *division; // the opponent's division and this team's record against it
            const char *venue;
            League::Counters venueRecord;
        } sides[] = {{"Away", away, "DIVA", "Road", TeamInfo::awayRecord()},
                     {"Home", home, "DIVH", "Home", TeamInfo::homeRecord()}};
        for (const auto &s : sides) {
            const Ratings::TeamRow &row = predictor.team(s.team);
            const QString division = QString::fromLatin1(s.division);
            const auto field = [&row](const QString &name) { return row.value(name); };
            const double games = row.value(TeamInfo::totalGamesPlayed()).toDouble();
            const qint64 takeaway = row.value(TeamInfo::intMade()).toLongLong() +
                                    row.value(TeamInfo::fumblesRecovered()).toLongLong() -
                                    row.value(TeamInfo::intThrown()).toLongLong() -
                                    row.value(TeamInfo::fumblesLost()).toLongLong();
            table.rows << QVector<QVariant>{
                q.value(QStringLiteral("game")),
                heading,
                QString::fromLatin1(s.side),
                s.team,
                q.value(division),
                q.value(division + QLatin1Char('W')),
                q.value(division + QLatin1Char('L')),
                q.value(division + QLatin1Char('T')),
                field(TeamInfo::wins()),
                field(TeamInfo::losses()),
                field(TeamInfo::ties()),
                field(TeamInfo::coveredYtd()),
                field(TeamInfo::notCoveredYtd()),
                field(TeamInfo::pushYtd()),
                QString::fromLatin1(s.venue),
                field(s.venueRecord.win),
                field(s.venueRecord.loss),
                field(s.venueRecord.tie),
                surface,
                surfaceCounters ? field(surfaceCounters->win) : QVariant(),
                surfaceCounters ? field(surfaceCounters->loss) : QVariant(),
                surfaceCounters ? field(surfaceCounters->tie) : QVariant(),
                Ratings::ratio(row.value(TeamInfo::pointsFor()).toDouble(), games),
                Ratings::ratio(row.value(TeamInfo::pointsAgainst()).toDouble(), games),
                takeaway,
                week,
                away,
                home};
        }
    }
    return table;
}

} // namespace MatchupAnalysis
