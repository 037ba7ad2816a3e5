#pragma once

#include <QMainWindow>
#include <QPointer>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class CrystalReport;

// The main frame: menus, the tool bar with the report list, and the work area that holds the
// child windows. It keeps no data of its own.
class Main_frm final : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main_frm(QWidget *parent = nullptr);
    ~Main_frm() override;

    static Main_frm *instance();
    QMdiArea *mdiArea() const { return m_mdi; }
    QMdiSubWindow *addChild(QWidget *window);
    CrystalReport *reportEngine() const { return m_CrystalReport1; }
    // A short note in the status bar, for outcomes that need no box (a page that did not open).
    void showStatus(const QString &text);

    // Tool bar button `index` (1 to 5), as ButtonClick; any other index does nothing.
    void Toolbar1_ButtonClick(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    // Offers a new season where there is none, and upgrades one of an earlier format.
    void checkSeason();
    void command(QMenu *menu, const QString &name, const QString &caption, void (Main_frm::*handler)());

    void RestoreBackup_Click();
    void xit_Click();
    void ES_Click();
    void Matchups_Click();
    void scores_Click();
    void PostedGames_Click();
    void GoToGame_Click();
    void Schedule_Click();
    void URLManager_Click();
    void VerifySeason_Click();
    void gowww_Click();
    void about_Click();
    void Lines_Click();
    void Weather_Click();
    void Tips_Click();
    void Combo1_Click(int index);

    QMdiArea *m_mdi = nullptr;
    QToolBar *m_Toolbar1 = nullptr;
    QComboBox *m_Combo1 = nullptr;
    CrystalReport *m_CrystalReport1 = nullptr;
    bool m_seasonChecked = false;
};
