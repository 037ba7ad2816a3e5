#include "SpreadCounters.h"

#include "GameFeeds.h"
#include "SeasonLedger.h"

#include "store/LeagueDatabase.h"
#include "store/Recordset.h"

namespace SpreadCounters {

namespace {

void raise(Recordset &teaminfo, const QString &team, Answer answer, BoxScore::Side side, int sign)
{
    teaminfo.setIndex(QStringLiteral("teamname"));
    teaminfo.seek(team);
    teaminfo.edit();
    for (const GameFeeds::Contribution &figure : GameFeeds::answerFigures(answer, side))
        teaminfo.add(figure.field, sign * figure.amount);
    teaminfo.update();
}

bool hasAnswerForEveryGame(Recordset &teaminfo, const QString &team)
{
    const QString games = QStringLiteral("totalgamesplayed");
    const QStringList answers = {QStringLiteral("coveredytd"), QStringLiteral("dncoverytd"),
                                 QStringLiteral("pushytd")};
    teaminfo.setIndex(QStringLiteral("teamname"));
    teaminfo.seek(team, QStringList(answers) << games);
    qint64 given = 0;
    for (const QString &answer : answers)
        given += teaminfo.value(answer).toLongLong();
    return given >= teaminfo.value(games).toLongLong();
}

} // namespace

void apply(const LeagueDatabase &db, const QString &away, const QString &home, Answer answer,
           int sign)
{
    Recordset teaminfo(db, QStringLiteral("teaminfo"));
    raise(teaminfo, away, answer, BoxScore::Away, sign);
    raise(teaminfo, home, answer, BoxScore::Home, sign);
}

void record(const LeagueDatabase &db, const SeasonLedger::PostedGame &game, Answer answer)
{
    ScopedTransaction transaction(db);
    const SeasonLedger::PostedGame posted =
        SeasonLedger::current(db, game, SeasonLedger::Detail::Brief);
    if (posted.answer)
        apply(db, posted.game.away, posted.game.home, *posted.answer, -1);
    apply(db, posted.game.away, posted.game.home, answer, +1);
    SeasonLedger::setAnswer(db, posted.id, answer);
    transaction.commit();
}

bool isRecorded(const LeagueDatabase &db, const QString &away, const QString &home)
{
    Recordset teaminfo(db, QStringLiteral("teaminfo"));
    return hasAnswerForEveryGame(teaminfo, away) && hasAnswerForEveryGame(teaminfo, home);
}

} // namespace SpreadCounters
