#pragma once

#include "ProportionalResizer.h"
#include "app/Windows.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
namespace GameAdvance {
struct Step;
}

// The box score of the game slot that the season cursor names: 44 boxes led through with the
// Enter key, posted by "&Save", followed by the spread question and the move to the next slot.
class Statistics_Entry final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::Child;

    Statistics_Entry();

    // After the spread answer: moves the cursor on, through this form when it is open.
    static void AdvanceGame();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Leaving with a box score typed and not posted asks first; No keeps the form and its values.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildRows();
    void buildBottomBar();
    void settleInFrame(QMdiSubWindow *sub);
    void Form_Activate();
    void SSCommand1_Click();
    void PostGame();
    void spread();
    void showSlot(const QString &away, const QString &home);
    void showCursor();
    void emptyBoxes();
    void showNextSlot(const GameAdvance::Step &step);
    void finishAdvance(const GameAdvance::Step &step);
    void closeQueued();
    QHash<QString, QString> boxTexts() const;
    bool holdsUnpostedTyping();

    LeagueDatabase m_db;
    Recordset m_schedule; // Schedule, on the cursor's week
    ProportionalResizer m_resizer;
    QString m_away;
    QString m_home;
    QLabel *m_awayTeam = nullptr;
    QLabel *m_homeTeam = nullptr;
    QLabel *m_weekLabel = nullptr;
    QLabel *m_gameLabel = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
    QVector<QLineEdit *> m_boxes;          // Enter-chain order
    QHash<QObject *, QLabel *> m_rowLabel; // box -> its row's label
    bool m_activatedOnce = false;
    bool m_closing = false;
};
