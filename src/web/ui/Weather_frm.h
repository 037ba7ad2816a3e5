#pragma once

#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "widgets/Windows.h"

#include <QWidget>

class OpenSeason;

class QComboBox;
class QLabel;
class QPushButton;

// The weather check: pick a team, "GO!" opens its weather page. It only reads TeamURL.
// Fixed names: the class, Label1, DBCombo1, SSCommand1 and SSCommand1_Click.
class Weather_frm final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::Strip;
    explicit Weather_frm(OpenSeason &season, QWidget *parent = nullptr);

private:
    void fillTeams();
    void SSCommand1_Click();

    OpenSeason &m_season;
    LeagueDatabase m_db;
    Recordset m_teamUrls;
    QLabel *m_caption = nullptr;
    QComboBox *m_team = nullptr;
    QPushButton *m_go = nullptr;
};
