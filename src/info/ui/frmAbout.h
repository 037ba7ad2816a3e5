#pragma once

#include "widgets/Windows.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the application's title and version, where to look for updates, and a button
// that starts the operating system's system-information tool.
// Fixed names: the class, Line1, cmdOK, cmdSysInfo, and Form_Load and cmdSysInfo_Click.
class frmAbout final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    frmAbout();

private:
    void Form_Load();
    void cmdSysInfo_Click();

    QLabel *m_title = nullptr;
    QLabel *m_copyright = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_updates = nullptr;
    QWidget *m_rule = nullptr;
    QLabel *m_warning = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_systemInfo = nullptr;
};
