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

bool hasAnswerForEveryGame(Recordset &teaminfo, const QString &team)
{
    const QStringList fields = {QString::fromLatin1(covered.ytd),
                                QString::fromLatin1(notCovered.ytd), QString::fromLatin1(push.ytd),
                                QStringLiteral("totalgamesplayed")};
    teaminfo.setIndex(QStringLiteral("teamname"));
    teaminfo.seek(team, fields);
    qint64 answers = 0;
    for (int i = 0; i < 3; ++i)
        answers += teaminfo.value(fields.at(i)).toLongLong();
    return answers >= teaminfo.value(fields.at(3)).toLongLong();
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

bool isRecorded(const LeagueDatabase &db, const QString &away, const QString &home)
{
    Recordset teaminfo(db, QStringLiteral("teaminfo"));
    return hasAnswerForEveryGame(teaminfo, away) && hasAnswerForEveryGame(teaminfo, home);
}

} // namespace SpreadCounters
