#pragma once

#include "Ratings.h"
#include "ReportData.h"

#include <QHash>
#include <QString>
#include <QVariant>

class LeagueDatabase;

// The figures a bettor reads for one game: the predicted line (points the home team wins by),
// the total and the home team's chance of winning. The Predictions report and the matchup
// analysis both use this.
class Predictor
{
public:
    // Each team's row holds what the prediction reads and `teamFields` besides.
    explicit Predictor(const LeagueDatabase &db, const QStringList &teamFields = {});

    struct Prediction
    {
        double line = 0;             // SRS(home) - SRS(away) + home edge
        double homeWinProbability = 0; // Phi(line / 13.86)
        QVariant total;              // null when either team has no games
        QVariant awayPoints;
        QVariant homePoints;
    };
    Prediction predict(const QString &away, const QString &home) const;

    // The team's row; throws naming the team when teaminfo has none.
    const Ratings::TeamRow &team(const QString &name) const;

    static double normalCdf(double x);

private:
    // A team without games rates as the league's average, 0.
    double rating(const QString &team) const { return m_ratings.value(team); }

    QHash<QString, double> m_ratings;
    QHash<QString, Ratings::TeamRow> m_teams;
    double m_homeEdge = 0;
};

namespace Predictions {
// The games of the current week (the week in GTL.kv), slots before the first "No Game".
ReportTable dataSet(const LeagueDatabase &db);
} // namespace Predictions
