#pragma once

#include "info/TipList.h"
#include "widgets/Windows.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Tip of the day: a random tip from the shipped tips file, more on request. With
// "Show Tips at Startup" at 0 the window closes at once and is never shown; its check box, and
// the settings dialog, change it.
// Fixed names: the class, Picture1, Label1, lblTipText, cmdOK, cmdNextTip, chkLoadTipsAtStartup,
// and Form_Load and chkLoadTipsAtStartup_Click.
class frmTip final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    // Throws KelvaroError when the tips file exists but cannot be read.
    explicit frmTip(const QString &tipsFile = defaultTipsFile());
    static QString defaultTipsFile();

    void setVisible(bool visible) override;

private:
    void Form_Load(const QString &tipsFile);
    bool LoadTips(const QString &fileName);
    void PickRandomTip();
    void DisplayCurrentTip();
    void chkLoadTipsAtStartup_Click();

    QWidget *m_tipPanel = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_tipText = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_nextTip = nullptr;
    QCheckBox *m_showAtStartup = nullptr;
    TipList m_tips;
    bool m_closingAtOnce = false;
};
