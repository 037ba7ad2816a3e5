/*
 * Finds the score last logged for one game, through a statement kept prepared on the connection.
 */
#include "ScoreLog.h"

#include "LeagueDatabase.h"

namespace ScoreLog {

std::optional<Score> latest(const LeagueDatabase &db, int week, const QString &away,
                            const QString &home)
{
    // A game may have several rows; the highest rowid is the one logged last, so it wins.
    CachedStatement statement(
        db, QStringLiteral("SELECT awayscore, homescore FROM scores WHERE Week = ? AND "
                           "Teamaway = ? AND Teamhome = ? ORDER BY rowid DESC LIMIT 1"));
    QSqlQuery &q = statement.query();
    LeagueDatabase::bindAll(q, {week, away, home});
    if (!LeagueDatabase::firstRow(q, QStringLiteral("reading the game in \"scores\"")))
        return std::nullopt;
    return Score{q.value(0).toInt(), q.value(1).toInt()};
}

} // namespace ScoreLog
