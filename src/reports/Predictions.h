#pragma once

#include "Ratings.h"
#include "ReportData.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class LeagueDatabase;
namespace GameLines {
class LineBook;
}

// The figures a bettor reads for one game: the predicted line (points the home team wins by),
// the total and the home team's chance of winning. The Predictions report and the matchup
// analysis both use this.
class Predictor
{
public:
    // Each team's row holds what the prediction reads and `teamFields` besides; the score log's
    // sites are those of `lines` (all weeks'), which the caller reads for its games too.
    Predictor(const LeagueDatabase &db, const GameLines::LineBook &lines,
              const QStringList &teamFields = {});

    struct Prediction
    {
        double line = 0;               // Power(home) - Power(away) + home edge off neutral sites
        double homeWinProbability = 0; // Phi(line / our deviation)
        QVariant total;                // null when either team has no games
        QVariant awayPoints;
        QVariant homePoints;
        bool rated = false; // both teams have games or a prior: a pick or lean may be made
    };
    Prediction predict(const QString &away, const QString &home, bool neutral = false) const;

    // The team's row; throws naming the team when teaminfo has none.
    const Ratings::TeamRow &team(const QString &name) const;

private:
    // A team's points for or against a game, shrunk toward the league's average as the ratings
    // are; null without games.
    QVariant pointsPerGame(const Ratings::TeamRow &row, const QString &field) const;

    Ratings::LineModel m_model;
    QHash<QString, Ratings::TeamRow> m_teams;
    double m_leaguePoints = 0; // a team's average points a game
};

// Our line against the market's for one game, as Predictions and the matchup sheet show it.
struct MarketView
{
    // Null where the game has no market line or total (a dash in the report).
    QVariant market; // "Miami −3.5"
    QVariant marketMargin;
    QString ours;  // "Miami −6.2"
    QVariant edge; // our home margin minus the market's
    QVariant pick; // the team we take against the spread; empty below the threshold
    QVariant marketTotal;
    QVariant lean; // "Over" or "Under" against the market total
};
MarketView marketView(const Predictor::Prediction &p, const QString &away, const QString &home,
                      const std::optional<double> &spread, const std::optional<double> &total);

namespace Predictions {
// The games of the current week (the week in GTL.kv), slots before the first "No Game".
ReportTable dataSet(const LeagueDatabase &db);

// Our figures for one game as Predictions shows them, a neutral site taken from its line in
// `lines`, the book `predictor` was made with:
// our line (points the home team wins by) once both teams have games or a prior, our total once
// both have games.
struct Ours
{
    std::optional<double> line;
    std::optional<double> total;
};
Ours oursFor(const Predictor &predictor, const GameLines::LineBook &lines, int week,
             const QString &away, const QString &home);
} // namespace Predictions
