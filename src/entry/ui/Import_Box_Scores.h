#pragma once

#include "entry/BoxScoreFile.h"
#include "store/LeagueDatabase.h"

#include <QDialog>

class OpenSeason;
class QLabel;
class QListWidget;
class QPushButton;

// File → "Import Box Scores…": what the file holds for the season (games, weeks, those already
// posted, those without a line), then "Post" posts them and the outcome is shown. The file is
// read and checked when the window is made, which throws KelvaroError when it is refused.
class Import_Box_Scores final : public QDialog
{
    Q_OBJECT
public:
    Import_Box_Scores(OpenSeason &season, const QString &path, QWidget *parent = nullptr);

private:
    void Post_Click();

    OpenSeason &m_season;
    LeagueDatabase m_db;
    BoxScoreFile::Plan m_plan;
    QLabel *m_Found;
    QListWidget *m_WithoutLine;
    QPushButton *m_Post;
    QLabel *m_Outcome;
};
