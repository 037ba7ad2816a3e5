#pragma once

#include "schedule/ScheduleWeek.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "widgets/Windows.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class OpenSeason;

class QComboBox;
class QLineEdit;
class QPushButton;

// The season schedule, one week (one Schedule row) at a time: sixteen games, each an away and a
// home team box. The 32 team boxes form the control array DBCombo1: every box has the objectName
// "DBCombo1" and a dynamic property "index" (0 to 31); boxIndex() tells which box is which side
// of which game. The sixteen "VS" captions are likewise "Label4" with an "index" (0 to 15).
// "Save", ">" and "<" store the shown week once its empty boxes read "No Game" and every pick is
// a team of the league picked only once that week, and no game posted or bet on loses its teams;
// closing otherwise keeps the stored week.
// Fixed names: the class, Text1, Line1, DBCombo1 and Label4 (told apart by their index),
// SSCommand1 to SSCommand4, and the handlers named after them.
class Schedule_input final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    explicit Schedule_input(OpenSeason &season, QWidget *parent = nullptr);
    ~Schedule_input() override;

    // The DBCombo1 index of one side of game `game` (1 to 16).
    static int boxIndex(int game, ScheduleWeek::Side side);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void chainTabOrder();
    void showRow();
    bool canMove(int step) const;
    void moveBy(int step);
    bool storeShownRow();
    QVector<ScheduleWeek::Game> shownGames() const;
    void updateNavigation();

    void SSCommand1_Click(); // ">"
    void SSCommand2_Click(); // "<"
    void SSCommand3_Click(); // "Save"
    void SSCommand4_Click(); // "Cancel"
    void DBCombo1_Click();
    void Text1_Change();

    LeagueDatabase m_db;
    Recordset m_schedule; // Schedule; its current row is the shown week
    const int m_rowCount; // of Schedule, counted once: the form only edits rows
    QStringList m_teams;  // teaminfo.teamname in row order, offered in every box
    int m_position = 0;   // of the shown row, in stored order
    bool m_dirty = false;

    QVector<QComboBox *> m_teamBoxes;
    QLineEdit *m_week = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};
