#pragma once

#include "entry/SpreadCounters.h"
#include "widgets/Windows.h"

#include <QDialog>
#include <memory>

class OpenSeason;
class WeeklyCycle;
namespace SeasonLedger {
struct PostedGame;
}

// Asks the question of a WeeklyCycle, which team of a posted game covered the spread, showing
// the game and its line, and gives the cycle the answer. The answer given before (a correction,
// a change of answer) is preselected, but where the game has a line the side the line says
// covered is shown and preselected, and another answer is refused. Closing it by its close box or
// Escape keeps nothing and leaves the cursor alone.
// Fixed names: the class, Label1, Image1, SSCommand1 to SSCommand3; GameLine and LineAnswer are
// our own.
class Spread_Coverage final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    // Shows cycle->question(), which must be open.
    explicit Spread_Coverage(std::shared_ptr<WeeklyCycle> cycle);

    // Shows the question `cycle` asks, in place of one still open about another game: the
    // posting left unanswered is asked about again when its form is saved.
    static void ask(const std::shared_ptr<WeeklyCycle> &cycle);
    // Asks about a posted game again, to change its answer; the cursor stays.
    static void changeAnswer(OpenSeason &season, const SeasonLedger::PostedGame &posted);

    // Every way the dialog ends (an answer, the close box, Escape) comes here.
    void done(int result) override;

private:
    void answer(SpreadCounters::Answer answer);

    std::shared_ptr<WeeklyCycle> m_cycle;
    bool m_answered = false;
};
