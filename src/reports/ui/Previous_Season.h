#pragma once

#include "reports/SeasonPrior.h"
#include "store/LeagueDatabase.h"
#include "widgets/Windows.h"

#include <QWidget>

class OpenSeason;

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// File → "Previous Season…": the prior a season would take from an earlier season folder (its
// final ratings from its posted games) or a games.csv (the rows of the year before), each team's
// rating and source shown; "Use" stores it in place of any prior kept.
// Names: our own window.
class Previous_Season final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    explicit Previous_Season(OpenSeason &season);

    // Reads the prior from `path` (a season folder or a games.csv) and shows it; a path that
    // cannot give one shows why, with nothing to use.
    void setSource(const QString &path);

private:
    void SeasonFolder_Click();
    void ScheduleFile_Click();
    void Use_Click();
    void showEntries();

    OpenSeason &m_season;
    LeagueDatabase m_db;
    QVector<SeasonPrior::Entry> m_entries;
    QLineEdit *m_Source = nullptr;
    QLabel *m_Found = nullptr;
    QTableWidget *m_PriorTable = nullptr;
    QPushButton *m_Use = nullptr;
};
