#include "SpreadCounters.h"

#include "lines/GameLines.h"
#include "lines/LineNotation.h"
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
    const QString games = QStringLiteral("totalgamesplayed");
    const QStringList answers = {QString::fromLatin1(covered.ytd),
                                 QString::fromLatin1(notCovered.ytd), QString::fromLatin1(push.ytd)};
    teaminfo.setIndex(QStringLiteral("teamname"));
    teaminfo.seek(team, QStringList(answers) << games);
    qint64 given = 0;
    for (const QString &answer : answers)
        given += teaminfo.value(answer).toLongLong();
    return given >= teaminfo.value(games).toLongLong();
}

} // namespace

Answer coveringSide(int awayScore, int homeScore, double spread)
{
    const double margin = homeScore - awayScore;
    return margin > spread   ? Answer::HomeCovered
           : margin < spread ? Answer::AwayCovered
                             : Answer::Push;
}

std::optional<PostedGame> postedGame(const LeagueDatabase &db, int week, const QString &away,
                                     const QString &home)
{
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT awayscore, homescore FROM scores WHERE Week = :week AND Teamaway = :away AND "
        "Teamhome = :home ORDER BY rowid DESC LIMIT 1"));
    q.bindValue(QStringLiteral(":week"), week);
    q.bindValue(QStringLiteral(":away"), away);
    q.bindValue(QStringLiteral(":home"), home);
    if (!LeagueDatabase::firstRow(q, QStringLiteral("reading the game in \"scores\"")))
        return std::nullopt;
    PostedGame game{q.value(0).toInt(), q.value(1).toInt(), std::nullopt};
    if (const auto line = GameLines::find(db, week, away, home))
        game.spread = line->spread;
    return game;
}

QString gameText(const QString &away, const QString &home, const PostedGame &game)
{
    return QStringLiteral("%1 %2 at %3 %4 \u2014 %5")
        .arg(away)
        .arg(game.awayScore)
        .arg(home)
        .arg(game.homeScore)
        .arg(game.spread
                 ? QStringLiteral("line ") + LineNotation::favourite(*game.spread, away, home)
                 : QStringLiteral("no line"));
}

std::optional<Answer> answerFromLine(const PostedGame &game)
{
    if (!game.spread)
        return std::nullopt;
    return coveringSide(game.awayScore, game.homeScore, *game.spread);
}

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
