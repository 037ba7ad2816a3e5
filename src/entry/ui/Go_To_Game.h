#pragma once

#include "schedule/ScheduleWeek.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "widgets/Windows.h"

#include <QWidget>

class OpenSeason;
class QComboBox;
class QListWidget;

// Moves the season cursor to a game of the schedule picked by week and game, each game shown as
// open, posted or answered: a postponed game can be skipped and keyed in later.
// Names: our own window, named as the design names its forms.
class Go_To_Game final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    explicit Go_To_Game(OpenSeason &season);

private:
    QVector<ScheduleWeek::Game> scheduledGames(qint16 week);
    bool sameGames(const QVector<ScheduleWeek::Game> &games) const;
    void showWeek();
    void Go_Click();

    OpenSeason &m_season;
    LeagueDatabase m_db;
    Recordset m_schedule;
    QComboBox *m_WeekBox = nullptr;
    QListWidget *m_GameList = nullptr;
    QVector<ScheduleWeek::Game> m_games; // as listed
};
