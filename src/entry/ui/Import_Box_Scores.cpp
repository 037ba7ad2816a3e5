/*
 * Shows what a box score file holds for the season and posts its games on request. The constructor
 * reads the file into m_plan and fills the window from it; Post_Click() hands the same plan to
 * BoxScoreFile::post(), then passes the outcome to the season's other windows and to the label.
 */
#include "Import_Box_Scores.h"

#include "store/OpenSeason.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// m_plan is read through m_db, so m_db must stay declared before it. A file that is refused throws
// here, before any control is made.
Import_Box_Scores::Import_Box_Scores(OpenSeason &season, const QString &path, QWidget *parent)
    : QDialog(parent), m_season(season),
      m_db({QStringLiteral("Schedule"), QStringLiteral("teaminfo"), QStringLiteral("scores"),
            QStringLiteral("boxscores"), QStringLiteral("lines")},
           LeagueDatabase::Mode::ReadWrite, season.databasePath()),
      m_plan(BoxScoreFile::readFile(m_db, path)), m_Found(new QLabel(this)),
      m_WithoutLine(new QListWidget(this)),
      m_Post(Controls::commandButton(this, "Post", tr("&Post"))), m_Outcome(new QLabel(this))
{
    setObjectName(QStringLiteral("Import_Box_Scores"));
    setWindowTitle(tr("Import Box Scores"));
    m_Found->setObjectName(QStringLiteral("Found"));
    m_WithoutLine->setObjectName(QStringLiteral("WithoutLine"));
    m_Outcome->setObjectName(QStringLiteral("Outcome"));
    m_Found->setText(tr("%1 games of %2 weeks; %3 already posted; %4 without a line. Passed over: "
                        "%5 not played yet, %6 of other seasons.")
                         .arg(m_plan.games.size())
                         .arg(m_plan.weekCount())
                         .arg(m_plan.alreadyPosted())
                         .arg(m_plan.withoutLine().size())
                         .arg(m_plan.notPlayed)
                         .arg(m_plan.otherSeasons));
    for (const BoxScoreFile::FileGame &game : m_plan.withoutLine())
        m_WithoutLine->addItem(BoxScoreFile::describe(game));
    // With 16 games of which 10 are posted the button is on; with all 16 posted, or no games at
    // all (0 < 0), it is off.
    m_Post->setEnabled(m_plan.alreadyPosted() < m_plan.games.size());
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button of the action role does not close the dialog, so the outcome can be read after
    // posting; Close arrives as rejected().
    close->addButton(m_Post, QDialogButtonBox::ActionRole);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_Post, &QPushButton::clicked, this, &Import_Box_Scores::Post_Click);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_Found);
    layout->addWidget(new QLabel(tr("Without a line, posted without a spread answer:"), this));
    layout->addWidget(m_WithoutLine);
    layout->addWidget(m_Outcome);
    layout->addWidget(close);
}

void Import_Box_Scores::Post_Click()
{
    // Turned off before the work starts and not turned on again, even after a failure: one window
    // posts its plan at most once, and another try begins with reading the file anew.
    m_Post->setEnabled(false);
    Messages::guard(this, [this] {
        const BoxScoreFile::Outcome outcome = BoxScoreFile::post(m_db, m_plan, {});
        // One notice for the whole file: the windows that follow it read everything again.
        if (outcome.posted > 0)
            m_season.notifyGameChanged(m_plan.games.constLast().week,
                                       m_plan.games.constLast().slot);
        // Sent even when no game was posted, unlike the notice above.
        m_season.notifyCursorMoved();
        for (const QString &backup : outcome.backups)
            m_season.showStatus(backup);
        // This failure comes back as text beside the counts, so the outcome below is still shown.
        if (!outcome.fileFailure.isEmpty())
            m_season.showStatus(outcome.fileFailure);
        m_Outcome->setText(tr("%1 games posted, %2 passed over; the next game to key is game %3 "
                              "of week %4.")
                               .arg(outcome.posted)
                               .arg(outcome.passedOver)
                               .arg(outcome.cursor.game)
                               .arg(outcome.cursor.week));
    });
}
