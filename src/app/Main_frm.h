#pragma once

#include "widgets/Windows.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class ReportRunner;
class OpenSeason;

// The main frame: menus, the tool bar with the report list, and the work area that holds the
// child windows. It keeps no data of its own; it owns the open season and gives it to every
// window it makes.
// Fixed names: the class; the menus file, Menu, Maint, Help and their entries xit, ES, Matchups,
// scores, Schedule, URLManager, gowww, about; Toolbar1 and its buttons Toolbar1_Button1 to 5,
// Combo1, CrystalReport1, MDIClient, and the handlers named after them (ES_Click,
// Toolbar1_ButtonClick, ...). The season commands, their menus and SeasonFolder are our own.
class Main_frm final : public QMainWindow, public Windows::Host
{
    Q_OBJECT
public:
    // Opens the season in `seasonFolder` when one is given.
    explicit Main_frm(const QString &seasonFolder = QString(), QWidget *parent = nullptr);
    ~Main_frm() override;

    QMdiArea *mdiArea() const { return m_mdi; }
    // The season the windows are given; open or not.
    OpenSeason &season() const { return *m_season; }
    // Shows `window` in the work area as `placement` says (Child or Strip).
    QMdiSubWindow *addChild(QWidget *window, Windows::Placement placement) override;
    QWidget *hostWindow() override { return this; }
    ReportRunner *reportRunner() const { return m_reportRunner; }
    // A short note in the status bar, for outcomes that need no box (a page that did not open).
    void showStatus(const QString &text);

    // The folder of the open season; empty when none is open.
    QString seasonFolder() const;
    // Closes every window of the open season and opens the one in `folder`: takes its lock and
    // puts it first among the recent seasons. False, with the user told why, when a
    // window kept its typing or the folder holds no season or is locked by another run.
    bool openSeason(const QString &folder);
    // Closes every window and releases the season; false when a window kept its typing.
    bool closeSeason();
    // Releases the season and its lock as the program ends; quietly, as no window is left to
    // follow the season.
    void releaseSeasonAtExit();
    void askNewSeason();
    void askOpenSeason();

    // File → "Import Bets…" and "Export Bets…" once their dialog has given the file.
    void importBets(const QString &path);
    void exportBets(const QString &path);

    // Tool bar button `index` (1 to 5), as ButtonClick; any other index does nothing.
    void Toolbar1_ButtonClick(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildSeasonMenu(QMenu *file);
    void buildToolBar();
    void listRecentSeasons();
    void showSeasonState();
    // Closes every window and keeps the frame's size and place; false when a window kept its
    // typing.
    bool closeForGood();
    QAction *command(QMenu *menu, const QString &name, const QString &caption,
                     void (Main_frm::*handler)());

    void RestoreBackup_Click();
    void xit_Click();
    void ES_Click();
    void Matchups_Click();
    void scores_Click();
    void WeeksLines_Click();
    void ImportLines_Click();
    void ImportBoxScores_Click();
    void PreviousSeason_Click();
    void ExportBoxScores_Click();
    void ImportBets_Click();
    void ExportBets_Click();
    void PostedGames_Click();
    void GoToGame_Click();
    void MyBets_Click();
    void Schedule_Click();
    void URLManager_Click();
    void VerifySeason_Click();
    void gowww_Click();
    void about_Click();
    void Lines_Click();
    void Weather_Click();
    void Settings_Click();
    void Tips_Click();
    void Combo1_Click(int index);

    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_reportList = nullptr;
    ReportRunner *m_reportRunner = nullptr;
    QMenu *m_recentSeasons = nullptr;
    QLabel *m_seasonShown = nullptr;
    QList<QAction *> m_seasonCommands; // those that need an open season
    OpenSeason *m_season = nullptr;
    bool m_shownOnce = false;
};
