#pragma once

#include "entry/SeasonLedger.h"
#include "store/LeagueDatabase.h"
#include "widgets/Windows.h"

#include <QVector>
#include <QWidget>

class OpenSeason;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

// The season's posted games by week, filtered by week, by team and to those without a spread
// answer, with the commands that
// correct a game's box score, remove it, or give its spread answer anew. A game posted before
// box scores were kept is listed, and none of the three applies to it.
// Names: our own window, named as the design names its forms.
class Posted_Games final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    explicit Posted_Games(OpenSeason &season);

    // Reads the ledger again, keeping the filters and the selected game where it is still shown.
    void refresh();

protected:
    bool event(QEvent *event) override;

private:
    void buildControls();
    // The games the filters pass, the selection kept on the game of ledger id `keptId`.
    void showGames(qint64 keptId);
    void showSelectedGames() { showGames(selectedId()); }
    const SeasonLedger::PostedGame *selected() const;
    qint64 selectedId() const;
    void updateCommands();

    void Correct_Click();
    void Remove_Click();
    void ChangeAnswer_Click();

    OpenSeason &m_season;
    LeagueDatabase m_db;
    QVector<SeasonLedger::PostedGame> m_games; // in week and game order
    QVector<int> m_shown;                      // indices into m_games, one per table row
    QComboBox *m_WeekFilter = nullptr;
    QComboBox *m_TeamFilter = nullptr;
    QCheckBox *m_UnansweredFilter = nullptr;
    QTableWidget *m_GamesList = nullptr;
    QPushButton *m_Correct = nullptr;
    QPushButton *m_Remove = nullptr;
    QPushButton *m_ChangeAnswer = nullptr;
};
