#include "SpreadCounters.h"

#include "GameFeeds.h"
#include "SeasonLedger.h"
#include "lines/GameLines.h"
#include "lines/LineNotation.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/ScoreLog.h"
#include "store/TeamInfo.h"

namespace SpreadCounters {

namespace {

void raise(Recordset &teaminfo, const QString &team, Answer answer, BoxScore::Side side, int sign)
{
    teaminfo.setIndex(TeamInfo::teamName());
    teaminfo.seek(team);
    teaminfo.edit();
    for (const GameFeeds::Contribution &figure : GameFeeds::answerFigures(answer, side))
        teaminfo.add(figure.field, sign * figure.amount);
    teaminfo.update();
}

bool hasAnswerForEveryGame(Recordset &teaminfo, const QString &team)
{
    const QString games = TeamInfo::totalGamesPlayed();
    const QStringList answers = {TeamInfo::coveredYtd(), TeamInfo::notCoveredYtd(),
                                 TeamInfo::pushYtd()};
    teaminfo.setIndex(TeamInfo::teamName());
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

std::optional<ScoreAndLine> scoreAndLine(const LeagueDatabase &db, int week, const QString &away,
                                         const QString &home)
{
    const std::optional<ScoreLog::Score> score = ScoreLog::latest(db, week, away, home);
    if (!score)
        return std::nullopt;
    ScoreAndLine game{score->away, score->home, std::nullopt};
    if (const auto line = GameLines::find(db, week, away, home))
        game.spread = line->spread;
    return game;
}

QString gameText(const QString &away, const QString &home, const ScoreAndLine &game)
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

std::optional<Answer> answerFromLine(const ScoreAndLine &game)
{
    if (!game.spread)
        return std::nullopt;
    return coveringSide(game.awayScore, game.homeScore, *game.spread);
}

QString answerShown(Answer answer, const QString &away, const QString &home)
{
    switch (answer) {
    case Answer::AwayCovered:
        return QStringLiteral("%1 covered").arg(away);
    case Answer::HomeCovered:
        return QStringLiteral("%1 covered").arg(home);
    case Answer::Push:
        break;
    }
    return QStringLiteral("Push");
}

QString refusal(const QString &away, const QString &home, const ScoreAndLine &game, Answer answer)
{
    const std::optional<Answer> byLine = answerFromLine(game);
    if (!byLine || *byLine == answer)
        return QString();
    return QStringLiteral("%1: by that line, %2, not %3.\n\nIf the line is wrong, change the line "
                          "instead; the answer follows it.")
        .arg(gameText(away, home, game), answerShown(*byLine, away, home),
             answerShown(answer, away, home));
}

void apply(const LeagueDatabase &db, const QString &away, const QString &home, Answer answer,
           int sign)
{
    Recordset teaminfo(db, QStringLiteral("teaminfo"));
    raise(teaminfo, away, answer, BoxScore::Away, sign);
    raise(teaminfo, home, answer, BoxScore::Home, sign);
}

namespace {

// Within the caller's transaction, `posted` as the ledger holds it now.
void replaceAnswer(const LeagueDatabase &db, const SeasonLedger::PostedGame &posted, Answer answer)
{
    if (posted.answer)
        apply(db, posted.game.away, posted.game.home, *posted.answer, -1);
    apply(db, posted.game.away, posted.game.home, answer, +1);
    SeasonLedger::setAnswer(db, posted.id, answer);
}

} // namespace

void record(const LeagueDatabase &db, const SeasonLedger::PostedGame &game, Answer answer)
{
    ScopedTransaction transaction(db);
    replaceAnswer(db, SeasonLedger::current(db, game, SeasonLedger::Detail::Brief), answer);
    transaction.commit();
}

bool recordAt(const LeagueDatabase &db, qint16 week, qint16 slot, const QString &away,
              const QString &home, Answer answer)
{
    ScopedTransaction transaction(db);
    const auto posted = SeasonLedger::find(db, week, slot, away, home, SeasonLedger::Detail::Brief);
    if (!posted)
        return false;
    replaceAnswer(db, *posted, answer);
    transaction.commit();
    return true;
}

int followLines(const LeagueDatabase &db, const QVector<GameLines::Line> &games)
{
    int changed = 0;
    for (const GameLines::Line &line : games) {
        const auto game = scoreAndLine(db, line.week, line.away, line.home);
        const auto byLine = game ? answerFromLine(*game) : std::nullopt;
        if (!byLine)
            continue;
        for (const SeasonLedger::PostedGame &posted :
             SeasonLedger::inWeek(db, qint16(line.week), SeasonLedger::Detail::Brief)) {
            if (posted.game.away == line.away && posted.game.home == line.home && posted.known() &&
                posted.answer != byLine) {
                replaceAnswer(db, posted, *byLine);
                ++changed;
            }
        }
    }
    return changed;
}

bool isRecorded(const LeagueDatabase &db, const QString &away, const QString &home)
{
    Recordset teaminfo(db, QStringLiteral("teaminfo"));
    return hasAnswerForEveryGame(teaminfo, away) && hasAnswerForEveryGame(teaminfo, home);
}

} // namespace SpreadCounters
