#pragma once

#include "ProportionalResizer.h"
#include "entry/SeasonLedger.h"
#include "entry/WeeklyCycle.h"
#include "widgets/Windows.h"

#include <QHash>
#include <QWidget>
#include <memory>
#include <optional>

class OpenSeason;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

// The box score of the game slot that the season cursor names: 44 boxes led through with the
// Enter key, posted by "&Save", followed by the spread question and the move to the next slot,
// which its WeeklyCycle makes and it shows. Correcting a posted game, it shows that game's box
// score instead; "&Save" replaces it, the spread question follows, the cursor stays, and the
// form closes.
// Fixed names: the class, the boxes (AwayScore, HomeScores and the rest, as BoxScore names them),
// Label32 to Label35, Frame1, SSCommand1 and SSCommand2, Form_Activate, SSCommand1_Click and
// PostGame; NoAnswer is our own.
class Statistics_Entry final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::Child;

    explicit Statistics_Entry(OpenSeason &season,
                              const std::optional<SeasonLedger::PostedGame> &correcting = {});

    // Opens the form on a posted game's box score, to correct it.
    static void correctGame(OpenSeason &season, const SeasonLedger::PostedGame &posted);

    // May the form show another game? True when it holds nothing that would be lost, or the
    // user lets it go: a box score typed and not posted, or a correction changed and not saved,
    // is asked about.
    bool mayReplace();
    // The same before the cursor moves: a correction stays shown, so only the cursor's game asks.
    bool mayMoveCursor();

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
    void startCorrecting(const SeasonLedger::PostedGame &posted);
    void saveCorrection();
    // The box score typed, or nothing when a message told the user what to mend.
    std::optional<BoxScore::Game> readBoxes(BoxScore::Figures figures = BoxScore::Figures::All);
    // The season progress file names another game: the form empties and shows it.
    void cursorMoved();
    void showAdvance(const GameAdvance::Step &step);
    void showSlot(const QString &away, const QString &home);
    void showCursor();
    void emptyBoxes();
    void closeQueued();
    QHash<QString, QString> boxTexts() const;
    bool holdsUnsavedTyping();

    OpenSeason &m_season;
    // Shared with the spread dialog, whose answer still counts when this form has closed.
    std::shared_ptr<WeeklyCycle> m_cycle;
    ProportionalResizer m_resizer;
    QString m_away;
    QString m_home;
    QLabel *m_awayTeam = nullptr;
    QLabel *m_homeTeam = nullptr;
    QLabel *m_weekLabel = nullptr;
    QLabel *m_gameLabel = nullptr;
    QLabel *m_noAnswer = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
    QVector<QLineEdit *> m_boxes;          // Enter-chain order
    QHash<QObject *, QLabel *> m_rowLabel; // box -> its row's label
    std::optional<SeasonLedger::PostedGame> m_correcting;
    QHash<QString, QString> m_correctingShown; // the boxes as the correction opened them
    bool m_activatedOnce = false;
    bool m_closing = false;
};
