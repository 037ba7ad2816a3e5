#pragma once

#include "GameAdvance.h"
#include "GamePosting.h"
#include "SpreadCounters.h"
#include "store/LeagueDatabase.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class OpenSeason;

// One game's way through the week: its box score posted and the cursor moved on to the next
// game in one transaction, the question who covered the spread and, when the posting ended the
// week, once the question is answered or closed, the season backed up. The windows are its
// views: the entry form drives it and follows advanced(); the spread dialog shows question() and
// answers it. It works through a connection of its own to the season's database and tells the
// season what changed (notifyGameChanged, notifyCursorMoved, showStatus).
// Every command throws KelvaroError on a failure of the store or a file.
class WeeklyCycle final : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Entering,       // slot() waits for its box score ("No Game" when there is none to key)
        AwaitingAnswer, // question() waits for its answer
        WeekOver,       // the last answer, or load() past the week's games, ended the week; load()
                        // reads the next game
    };

    // After a posting's answer the cursor has moved on (with the posting, or with the answer to
    // a game posted before); after a correction's, or a changed answer, it stays.
    enum class AfterAnswer { AdvanceGame, Stay };

    struct Question
    {
        qint16 week = 0;
        qint16 slot = 0;
        QString away;
        QString home;
        AfterAnswer then = AfterAnswer::AdvanceGame;
        std::optional<SpreadCounters::ScoreAndLine> game; // as the score log holds it
        // The side the line says covered, the only answer taken; without a line, the answer
        // given before.
        std::optional<SpreadCounters::Answer> suggested;
    };

    // Opens the season's database for changes; throws when it cannot be changed.
    explicit WeeklyCycle(OpenSeason &season);

    State state() const;
    // The game to key in and its teams, as load() or the last advance left them. While a
    // posting's question is open they are the posted game's, as the form shows it, though the
    // season's cursor has moved on already.
    SeasonCursor cursor() const { return m_cursor; }
    const GameAdvance::Slot &slot() const { return m_slot; }
    const std::optional<Question> &question() const { return m_question; }
    // How far the cursor's game has come.
    GamePosting::Progress progress() const;

    // Reads the cursor from the season database and its game (slot()) from the schedule; a
    // question stays open, and while a posting's is, nothing is read. When the cursor stands on an
    // empty slot after its week's games (the schedule was changed under it), the week ends as
    // after its last game's answer (advanced(), the week's copy) and the messages to show are
    // returned. When it cannot be read or names no game slot, throws and the cursor keeps its
    // value.
    QStringList load();

    // "&Save" on the cursor's game; returns the messages to show, in order. A game not yet
    // posted is posted as `boxScore` reads it (nothing: the form has told the user what to mend,
    // and nothing changes), the cursor moved on to the next game not yet posted in the same
    // transaction, and asked about; one posted and not answered is asked about again; one
    // answered moves on to the next game.
    QStringList PostGame(const std::function<std::optional<BoxScore::Game>()> &boxScore);
    // Replaces the box score of a posted game and asks about it again; the cursor stays.
    void correct(const SeasonLedger::PostedGame &posted, const BoxScore::Game &corrected,
                 GamePosting::Known known = GamePosting::Known::BoxScore);
    // Asks about a posted game again, to change its answer; the cursor stays.
    void askAgain(const SeasonLedger::PostedGame &posted);

    // Keeps `answer` to question() in both teams' counters and the ledger and, after a posting,
    // ends its advance (advanced(), the week's copy); returns the messages to show. When the game
    // is no longer posted, or its line says another side covered, it throws, nothing is kept and
    // the question stays open. The answer to a game posted before, asked on the cursor, moves
    // the cursor on to the next game not yet posted; when that move fails, the answer stays.
    QStringList answer(SpreadCounters::Answer answer);
    // The question was closed without a choice: no answer is kept. After a posting its advance
    // ends as after an answer (the game waits unanswered in the ledger); returns the messages to
    // show.
    QStringList dismiss();

signals:
    // question() waits for an answer.
    void spreadAsked();
    // The question was closed without an answer.
    void dismissed();
    // The cursor moved past the answered game to `step.next`; step.closeForm: the week is over.
    void advanced(const GameAdvance::Step &step);

private:
    QStringList endAdvance();
    void spread(qint16 week, qint16 slot, const QString &away, const QString &home,
                AfterAnswer then);
    QStringList AdvanceGame(SeasonCursor answered);
    void note(const QString &text);

    OpenSeason &m_season;
    LeagueDatabase m_db;
    SeasonCursor m_cursor;
    GameAdvance::Slot m_slot;
    std::optional<Question> m_question;
    // The advance a posting made, whose end waits for the question.
    std::optional<GameAdvance::Step> m_owed;
    bool m_weekOver = false;
};
