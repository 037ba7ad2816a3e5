#pragma once

#include "entry/SeasonVerification.h"
#include "store/LeagueDatabase.h"
#include "widgets/Windows.h"

#include <QWidget>

class OpenSeason;

class QLabel;
class QPushButton;
class QTableWidget;

// The season's totals, series and score log checked against its box scores: every difference
// listed, and "Repair" to write the box scores' figures over them.
// Names: our own window, named as the design names its forms.
class Verify_Season final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    explicit Verify_Season(OpenSeason &season);

private:
    void showFindings(const SeasonVerification::Findings &findings);
    void Verify_Click();
    void Repair_Click();

    LeagueDatabase m_db;
    QLabel *m_Summary = nullptr;
    QTableWidget *m_Differences = nullptr;
    QPushButton *m_Repair = nullptr;
};
