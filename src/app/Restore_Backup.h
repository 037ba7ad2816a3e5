#pragma once

#include "widgets/Windows.h"

#include <QWidget>

class OpenSeason;
class QLabel;
class QPushButton;
class QTableWidget;

// The season's backups (week, when taken, games posted); "Restore" puts the chosen one in
// place of the season after a question, keeping the season as it was as a backup of its own.
// Names: our own window, named as the design names its forms.
class Restore_Backup final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    explicit Restore_Backup(OpenSeason &season);

private:
    void showBackups();
    void Restore_Click();

    OpenSeason &m_season;
    QStringList m_files; // the backups' paths, one per row
    QTableWidget *m_Backups = nullptr;
    QLabel *m_NoBackups = nullptr;
    QPushButton *m_Restore = nullptr;
};
