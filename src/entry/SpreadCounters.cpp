#include "SpreadCounters.h"

#include "store/LeagueDatabase.h"
#include "store/Recordset.h"

namespace SpreadCounters {

namespace {

struct Pair
{
    const char *ytd;
    const char *allGames;
};

constexpr Pair covered = {"coveredytd", "coverdallgames"};
constexpr Pair notCovered = {"dncoverytd", "dncoverallgames"};
constexpr Pair push = {"pushytd", "pushallgames"};

void raise(Recordset &teaminfo, const QString &team, const Pair &pair)
{
    teaminfo.setIndex(QStringLiteral("teamname"));
    teaminfo.seek(team);
    teaminfo.edit();
    teaminfo.add(QString::fromLatin1(pair.ytd), 1);
    teaminfo.add(QString::fromLatin1(pair.allGames), 1);
    teaminfo.update();
}

} // namespace

void record(const LeagueDatabase &db, const QString &away, const QString &home, Answer answer)
{
    ScopedTransaction transaction(db);
    Recordset teaminfo(db, QStringLiteral("teaminfo"));
    switch (answer) {
    case Answer::AwayCovered:
        raise(teaminfo, away, covered);
        raise(teaminfo, home, notCovered);
        break;
    case Answer::HomeCovered:
        raise(teaminfo, home, covered);
        raise(teaminfo, away, notCovered);
        break;
    case Answer::Push:
        raise(teaminfo, away, push);
        raise(teaminfo, home, push);
        break;
    }
    transaction.commit();
}

} // namespace SpreadCounters
