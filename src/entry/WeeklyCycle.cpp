#include "WeeklyCycle.h"

#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/OpenSeason.h"
#include "store/Recordset.h"
#include "store/SeasonBackup.h"

WeeklyCycle::WeeklyCycle(OpenSeason &season)
    : m_season(season),
      m_db({QStringLiteral("Schedule"), QStringLiteral("teaminfo"), QStringLiteral("scores"),
            QStringLiteral("boxscores"), QStringLiteral("lines")},
           LeagueDatabase::Mode::ReadWrite, season.databasePath())
{}

WeeklyCycle::State WeeklyCycle::state() const
{
    if (m_question)
        return State::AwaitingAnswer;
    return m_weekOver ? State::WeekOver : State::Entering;
}

GamePosting::Progress WeeklyCycle::progress() const
{
    return GamePosting::progress(m_db, m_cursor.week, m_cursor.game, m_slot.away, m_slot.home);
}

QStringList WeeklyCycle::load()
{
    // While a posting's question is open the cycle stands on the posted game, and the week's
    // copy is owed to the answer.
    if (m_owed)
        return {};
    note(SeasonBackup::backUpMissedWeek(m_db));
    {
        Recordset schedule(m_db, QStringLiteral("Schedule"));
        GameAdvance::Cursor cursor{m_cursor, 0};
        m_slot = GameAdvance::loadCursorSlot(schedule, cursor);
        m_cursor = cursor.place;
    }
    m_weekOver = false;
    if (m_slot.away != League::noGame())
        return {};
    // The schedule was changed under the cursor: where the week's games end before it, the week
    // is over.
    const std::optional<GameAdvance::Step> step = GameAdvance::pastEmptySlot(m_db, m_cursor);
    if (!step)
        return {};
    note(step->fileFailure);
    m_owed = step;
    return endAdvance();
}

QStringList WeeklyCycle::PostGame(const std::function<std::optional<BoxScore::Game>()> &boxScore)
{
    const SeasonCursor at = m_cursor;
    switch (progress()) {
    case GamePosting::Progress::NotPosted:
        break;
    case GamePosting::Progress::AwaitingAnswer:
        spread(at.week, at.game, m_slot.away, m_slot.home, AfterAnswer::AdvanceGame);
        return {tr("This game has already been posted.")};
    case GamePosting::Progress::Answered:
        // Asking again would count the spread twice.
        return QStringList{tr("This game has already been posted and its spread "
                              "recorded; on to the next game.")} +
               AdvanceGame(at);
    }
    const std::optional<BoxScore::Game> game = boxScore();
    if (!game)
        return {};
    endAdvance(); // a posting's question left open ends first
    const GameAdvance::Step step =
        GameAdvance::postAndMoveOn(m_db, at, *game, GamePosting::Known::BoxScore);
    m_owed = step;
    m_season.notifyGameChanged(at.week, at.game);
    note(step.fileFailure);
    spread(at.week, at.game, game->away, game->home, AfterAnswer::AdvanceGame);
    return {};
}

void WeeklyCycle::correct(const SeasonLedger::PostedGame &posted, const BoxScore::Game &corrected,
                          GamePosting::Known known)
{
    GamePosting::correct(m_db, posted, corrected, known);
    m_season.notifyGameChanged(posted.week, posted.slot);
    askAgain(posted);
}

void WeeklyCycle::askAgain(const SeasonLedger::PostedGame &posted)
{
    endAdvance(); // a posting's question left open ends first
    spread(posted.week, posted.slot, posted.game.away, posted.game.home, AfterAnswer::Stay);
}

void WeeklyCycle::spread(qint16 week, qint16 slot, const QString &away, const QString &home,
                         AfterAnswer then)
{
    Question question{week,        slot, away,
                      home,        then, SpreadCounters::scoreAndLine(m_db, week, away, home),
                      std::nullopt};
    const auto posted =
        SeasonLedger::find(m_db, week, slot, away, home, SeasonLedger::Detail::Brief);
    if (question.game)
        question.suggested = SpreadCounters::answerFromLine(*question.game);
    if (!question.suggested && posted)
        question.suggested = posted->answer;
    m_question = question;
    emit spreadAsked();
}

QStringList WeeklyCycle::answer(SpreadCounters::Answer answer)
{
    if (!m_question)
        throw KelvaroError(tr("No spread question is open."));
    const Question asked = *m_question;
    if (asked.game) {
        const QString refused =
            SpreadCounters::refusal(asked.away, asked.home, *asked.game, answer);
        if (!refused.isEmpty())
            throw KelvaroError(refused);
    }
    if (!SpreadCounters::recordAt(m_db, asked.week, asked.slot, asked.away, asked.home, answer))
        throw KelvaroError(tr("The game %1 at %2 of week %3 is not posted.")
                               .arg(asked.away, asked.home)
                               .arg(asked.week));
    m_question.reset();
    m_season.notifyGameChanged(asked.week, asked.slot);
    if (asked.then == AfterAnswer::Stay)
        return {};
    if (m_owed)
        return endAdvance();
    return AdvanceGame({asked.week, asked.slot});
}

QStringList WeeklyCycle::dismiss()
{
    if (!m_question)
        return {};
    m_question.reset();
    const QStringList messages = endAdvance();
    emit dismissed();
    return messages;
}

// The end of the advance a posting made: the form shown the next game, the week's copy.
QStringList WeeklyCycle::endAdvance()
{
    if (!m_owed)
        return {};
    GameAdvance::Step step = *m_owed;
    m_owed.reset();
    m_cursor = step.cursor;
    m_slot = step.next;
    m_weekOver = step.closeForm;
    GameAdvance::endWeek(m_db, step);
    emit advanced(step);
    m_season.notifyCursorMoved();
    if (step.backup)
        note(step.backup->outcome());
    return step.messages;
}

// Past the answered game, wherever the cursor was moved meanwhile, and past the games posted
// already (the cursor was moved back to a postponed game).
QStringList WeeklyCycle::AdvanceGame(SeasonCursor answered)
{
    QStringList messages = endAdvance();
    const GameAdvance::Step step = GameAdvance::advance(m_db, answered);
    note(step.fileFailure);
    m_owed = step;
    return messages + endAdvance();
}

// A line in the status bar, for what never stops the week's typing: a GTL.kv that cannot follow
// the database's cursor (the next opening writes it again), the outcome of a week's copy.
void WeeklyCycle::note(const QString &text)
{
    if (!text.isEmpty())
        m_season.showStatus(text);
}
