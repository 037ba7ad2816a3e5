#pragma once

#include <QString>
#include <optional>

class LeagueDatabase;

// The score log, "scores": a row for each game posted, in posting order.
namespace ScoreLog {

struct Score
{
    int away = 0;
    int home = 0;
};

// The score logged last for the game of `week` between `away` and `home`; none when it is not
// posted. Kept prepared for the connection: every posting's spread question asks it, and every
// bet's settling. Throws KelvaroError when the log cannot be read.
std::optional<Score> latest(const LeagueDatabase &db, int week, const QString &away,
                            const QString &home);

} // namespace ScoreLog
