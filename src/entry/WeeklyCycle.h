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

// One game's way through the week: its box score posted, the question who covered the spread,
// the cursor moved on to the next game and, when that ends the week, the season backed up. The
// windows are its views: the entry form drives it and follows advanced(); the spread dialog
// shows question() and answers it. It works through a connection of its own to the season's
// database and tells the season what changed (notifyGameChanged, notifyCursorMoved, showStatus).
// Every command throws KelvaroError on a failure of the store or a file.
class WeeklyCycle final : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Entering,       // slot() waits for its box score ("No Game" when there is none to key)
        AwaitingAnswer, // question() waits for its answer
        WeekOver,       // the last answer ended the week; load() reads the next game
    };

    // After a posting's answer the cursor moves on; after a correction's, or a changed answer,
    // it stays.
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
    // The game to key in and its teams, as load() or the last advance left them.
    SeasonCursor cursor() const { return m_cursor; }
    const GameAdvance::Slot &slot() const { return m_slot; }
    const std::optional<Question> &question() const { return m_question; }
    // How far the cursor's game has come.
    GamePosting::Progress progress() const;

    // Reads the cursor from GTL.kv and its game from the schedule; a question stays open. When
    // the file cannot be read or names no game slot, throws and the cursor keeps its value.
    GameAdvance::Slot load();

    // "&Save" on the cursor's game; returns the messages to show, in order. A game not yet
    // posted is posted as `boxScore` reads it (nothing: the form has told the user what to mend,
    // and nothing changes) and asked about; one posted and not answered is asked about again;
    // one answered moves on to the next game.
    QStringList PostGame(const std::function<std::optional<BoxScore::Game>()> &boxScore);
    // Replaces the box score of a posted game and asks about it again; the cursor stays.
    void correct(const SeasonLedger::PostedGame &posted, const BoxScore::Game &corrected);
    // Asks about a posted game again, to change its answer; the cursor stays.
    void askAgain(const SeasonLedger::PostedGame &posted);

    // Keeps `answer` to question() in both teams' counters and the ledger and, after a posting,
    // moves the cursor on; returns the messages to show. When the game is no longer posted, or
    // its line says another side covered, it throws, nothing is kept and the question stays
    // open; when the move fails, the answer stays. The cursor moves on to the next game not yet
    // posted.
    QStringList answer(SpreadCounters::Answer answer);
    // The question was closed without a choice: nothing is kept and the cursor stays.
    void dismiss();

signals:
    // question() waits for an answer.
    void spreadAsked();
    // The question was closed without an answer.
    void dismissed();
    // The cursor moved past the answered game to `step.next`; step.closeForm: the week is over.
    void advanced(const GameAdvance::Step &step);

private:
    void spread(qint16 week, qint16 slot, const QString &away, const QString &home,
                AfterAnswer then);
    QStringList AdvanceGame(SeasonCursor answered);
    void reportBackup(const GameAdvance::WeekBackup &backup);

    OpenSeason &m_season;
    LeagueDatabase m_db;
    SeasonCursor m_cursor;
    GameAdvance::Slot m_slot;
    std::optional<Question> m_question;
    bool m_weekOver = false;
};
