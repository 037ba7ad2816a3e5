#pragma once

#include "bets/Bet.h"
#include "store/LeagueDatabase.h"
#include "widgets/GameOffer.h"
#include "widgets/Windows.h"

#include <QVector>
#include <QWidget>
#include <optional>

class OpenSeason;
class QComboBox;
class QPushButton;
class QTableWidget;

// The season's bets, newest first, filtered by week and by open or settled, with "New Bet…",
// "Edit…" and "Delete" (asked first). A new bet starts from the game selected in "This Week's
// Lines", else from the one an open window offers (the matchup sheet's), with the market's line and
// a -110 price.
class My_Bets final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    explicit My_Bets(OpenSeason &season);

private:
    void refresh();
    // Shows the bets the filters pass, the one of `keptId` selected if among them.
    void showBets(qint64 keptId);
    void updateCommands();
    // Asks first, naming the bet, as a lost bet takes its record and money figures with it.
    void Delete_Click();
    const Bet::Wager *selected() const;
    qint64 selectedId() const; // 0 when none is selected
    void edit(const Bet::Wager &start);
    // The game the window the user was on last offers (This Week's Lines, the matchup sheet).
    static std::optional<GameOffer::Game> startingGame();
    Bet::Wager newBet() const;

    OpenSeason &m_season;
    LeagueDatabase m_db;
    QVector<Bet::Wager> m_bets;
    QVector<int> m_shown; // indices into m_bets, one per row
    QComboBox *m_WeekFilter = nullptr;
    QComboBox *m_StateFilter = nullptr;
    QTableWidget *m_BetsList = nullptr;
    QPushButton *m_Edit = nullptr;
    QPushButton *m_Delete = nullptr;
};
