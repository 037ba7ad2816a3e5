#pragma once

#include "widgets/Windows.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "New Season…": a folder, a league (a shipped one or a file) and optionally a schedule file
// and its season. What the files hold is shown before anything is written; "Create" makes the
// season and the frame opens it.
// Names: our own window and controls.
class frmNewSeason final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;
    frmNewSeason();

signals:
    // The season was made in `folder`; the frame opens it, closing this window with the others.
    void created(const QString &folder);

private:
    void browseFolder();
    void pickLeague(int index);
    void browseSchedule();
    void showFound();
    void create();
    QString leagueFile() const;
    // The season to take from the schedule file; none for the file's only one.
    std::optional<int> chosenSeason() const;

    QLineEdit *m_folder = nullptr;
    QComboBox *m_league = nullptr;
    QLineEdit *m_scheduleFile = nullptr;
    QSpinBox *m_season = nullptr;
    QLabel *m_found = nullptr;
    QPushButton *m_create = nullptr;
};
