#include "Previous_Season.h"

#include "store/KelvaroError.h"
#include "store/OpenSeason.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

Previous_Season::Previous_Season(OpenSeason &season)
    : m_season(season),
      m_db({QStringLiteral("teaminfo"), QStringLiteral("lines"), QStringLiteral("prior")},
           LeagueDatabase::Mode::ReadWrite, season.databasePath())
{
    setObjectName(QStringLiteral("Previous_Season"));
    setWindowTitle(tr("Previous Season"));
    setWindowFlags(Qt::Window);

    m_Source = new QLineEdit(this);
    m_Source->setObjectName(QStringLiteral("Source"));
    m_Source->setPlaceholderText(tr("An earlier season's folder, or a games.csv file"));
    auto *sourceLabel = new QLabel(tr("&Take from:"), this);
    sourceLabel->setBuddy(m_Source);
    QPushButton *folder = Controls::commandButton(this, "SeasonFolder", tr("Season &Folder\u2026"));
    QPushButton *file = Controls::commandButton(this, "ScheduleFile", tr("Schedule F&ile\u2026"));
    m_Found = new QLabel(this);
    m_Found->setObjectName(QStringLiteral("Found"));
    m_Found->setWordWrap(true);
    m_PriorTable =
        Controls::listTable(this, "PriorTable", {tr("Team"), tr("Rating"), tr("Source")});
    m_Use = Controls::commandButton(this, "Use", tr("&Use"));
    QPushButton *closeButton = Controls::commandButton(this, "CloseButton", tr("Close"));

    auto *source = new QHBoxLayout;
    source->addWidget(sourceLabel);
    source->addWidget(m_Source, 1);
    source->addWidget(folder);
    source->addWidget(file);
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_Use);
    commands->addStretch(1);
    commands->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addWidget(m_Found);
    layout->addWidget(m_PriorTable, 1);
    layout->addLayout(commands);

    connect(m_Source, &QLineEdit::returnPressed, this,
            [this] { setSource(m_Source->text().trimmed()); });
    connect(folder, &QPushButton::clicked, this, &Previous_Season::SeasonFolder_Click);
    connect(file, &QPushButton::clicked, this, &Previous_Season::ScheduleFile_Click);
    connect(m_Use, &QPushButton::clicked, this, &Previous_Season::Use_Click);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // What is kept now, until another source is read.
    m_entries = SeasonPrior::entries(m_db);
    showEntries();
    m_Found->setText(m_entries.isEmpty()
                         ? tr("The season has no prior: every team is rated from its games alone.")
                         : tr("The prior kept now."));
    m_Use->setEnabled(false);
    resize(560, 520);
    Windows::centreOnScreen(this);
}

void Previous_Season::setSource(const QString &path)
{
    m_Source->setText(path);
    m_entries.clear();
    try {
        m_entries = SeasonPrior::fromSource(m_db, path);
        m_Found->setText(
            tr("%1 teams rated; \"Use\" keeps these as the season's prior.").arg(m_entries.size()));
    } catch (const KelvaroError &e) {
        m_Found->setText(e.message());
    }
    showEntries();
    m_Use->setEnabled(!m_entries.isEmpty());
}

void Previous_Season::showEntries()
{
    m_PriorTable->setRowCount(int(m_entries.size()));
    for (int row = 0; row < m_entries.size(); ++row) {
        const SeasonPrior::Entry &entry = m_entries.at(row);
        Controls::setRow(m_PriorTable, row,
                         {entry.team, QString::number(entry.rating, 'f', 1), entry.source});
    }
}

void Previous_Season::SeasonFolder_Click()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("The Season Before"), m_Source->text());
    if (!folder.isEmpty())
        setSource(folder);
}

void Previous_Season::ScheduleFile_Click()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("The Season Before"), QString(),
                                                      tr("Schedule files (*.csv)"));
    if (!file.isEmpty())
        setSource(file);
}

void Previous_Season::Use_Click()
{
    Messages::guard(this, [this] {
        SeasonPrior::write(m_db, m_entries);
        m_Use->setEnabled(false);
        m_Found->setText(
            tr("The season's prior is now these %1 teams' ratings.").arg(m_entries.size()));
        m_season.showStatus(tr("The prior of %1 teams was stored.").arg(m_entries.size()));
    });
}
