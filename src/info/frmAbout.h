#pragma once

#include "app/Windows.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the application's title and version, where to look for updates, and a button
// that starts the operating system's system-information tool.
class frmAbout final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    frmAbout();

private:
    void Form_Load();
    void cmdSysInfo_Click();

    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_Label2 = nullptr;
    QLabel *m_Label1 = nullptr;
    QWidget *m_Line1 = nullptr;
    QLabel *m_Label3 = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdSysInfo = nullptr;
};
