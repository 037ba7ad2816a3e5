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

    LeagueDatabase m_db;
    Recordset m_Data1; // Schedule, on the cursor's week
    ProportionalResizer m_ReSize1;
    QString m_away;
    QString m_home;
    QLabel *m_Label32 = nullptr;
    QLabel *m_Label33 = nullptr;
    QLabel *m_Label34 = nullptr;
    QLabel *m_Label35 = nullptr;
    QPushButton *m_SSCommand1 = nullptr;
    QPushButton *m_SSCommand2 = nullptr;
    QVector<QLineEdit *> m_boxes;          // Enter-chain order
    QHash<QObject *, QLabel *> m_rowLabel; // box -> its row's label
    bool m_activatedOnce = false;
    bool m_closing = false;
};
