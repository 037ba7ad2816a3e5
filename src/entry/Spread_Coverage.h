#pragma once

#include "SpreadCounters.h"
#include "store/LeagueDatabase.h"
#include "widgets/Windows.h"

#include <QDialog>

class OpenSeason;

// Asks which team of a posted game covered the spread, showing the game and its line, and keeps
// the answer. The answer given before (a correction, a change of answer) is preselected, else
// the side the line says covered; after a posting's answer the season cursor moves on. Closing
// it by its close box keeps nothing and leaves the cursor alone.
class Spread_Coverage final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    enum class AfterAnswer { AdvanceGame, Stay };

    Spread_Coverage(OpenSeason &season, qint16 week, qint16 slot, const QString &away,
                    const QString &home, AfterAnswer then = AfterAnswer::AdvanceGame);

    // Asks about that game, in place of a question still open about another: the posting left
    // unanswered is asked about again when its form is saved.
    static void ask(OpenSeason &season, qint16 week, qint16 slot, const QString &away,
                    const QString &home, AfterAnswer then);

private:
    void answer(SpreadCounters::Answer answer);

    OpenSeason &m_season;
    LeagueDatabase m_db;
    qint16 m_week;
    qint16 m_slot;
    QString m_away;
    QString m_home;
    AfterAnswer m_then;
};
