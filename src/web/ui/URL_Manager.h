#pragma once

#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "widgets/Windows.h"

#include <QWidget>

class OpenSeason;

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// Edits the betting-line address and steps through the teams to edit each weather address.
// "<" and ">" can step past either end, where no team is shown.
// Fixed names: the class, SSTab1, Text1, Text2, Label1 to Label3, SSCommand1 to SSCommand5, and
// Form_Load and the handlers named after the buttons. LineManager and WeatherManager, the tab
// pages, are our own.
class URL_Manager final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;
    explicit URL_Manager(OpenSeason &season, QWidget *parent = nullptr);

private:
    QWidget *buildLinePage();
    QWidget *buildWeatherPage();
    void Form_Load();
    void showLine();
    void showTeam();
    // Writes an edited weather address before its row is left; false keeps the row.
    bool keepTeamEdit();
    void saveLine();
    bool saveTeam();
    // One team back (-1) or on (+1); the button leading past the end reached is disabled.
    void stepTeam(int step);

    void SSCommand5_Click();
    void SSCommand4_Click();
    void SSCommand3_Click();
    void SSCommand1_Click();
    void SSCommand2_Click();

    LeagueDatabase m_db;
    Recordset m_lineUrl;
    Recordset m_teamUrls;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_lineAddress = nullptr;
    QLabel *m_teamName = nullptr;
    QLineEdit *m_teamAddress = nullptr;
    QPushButton *m_previousTeam = nullptr;
    QPushButton *m_nextTeam = nullptr;
    QPushButton *m_updateLine = nullptr;
    QPushButton *m_updateTeam = nullptr;
    QPushButton *m_cancel = nullptr;
};
