#pragma once

#include "SpreadCounters.h"
#include "app/Windows.h"
#include "store/LeagueDatabase.h"

#include <QDialog>

// Asks which team of the game just posted covered the spread, keeps the answer and moves the
// season cursor on. Closing it by its close box keeps nothing and leaves the cursor alone.
class Spread_Coverage final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    Spread_Coverage(const QString &away, const QString &home);

private:
    void answer(SpreadCounters::Answer answer);

    LeagueDatabase m_Data1;
    QString m_away;
    QString m_home;
};
