#pragma once

#include "widgets/Windows.h"

#include <QWidget>

class OpenSeason;
class ReportRunner;
class QLabel;
class QTimer;

// The "please wait" window of the matchup sheet: one second after it opens it builds the sheet of
// the current week and asks for the matchup analysis; it closes when it loses the focus.
// Fixed names: the class, Label1, CrystalReport1, Timer1 and Timer1_Timer.
class Team_Matchups final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    explicit Team_Matchups(OpenSeason &season, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void Timer1_Timer();
    void requestReport();

    QLabel *m_pleaseWait = nullptr;
    QTimer *m_buildDelay = nullptr;
    OpenSeason &m_season;
    ReportRunner *m_matchupReport = nullptr;
    bool m_inTimer = false;
    bool m_closeAfterTimer = false;
};
