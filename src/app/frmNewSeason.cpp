#include "frmNewSeason.h"

#include "schedule/ScheduleImport.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/NewSeason.h"
#include "store/ShippedData.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>

namespace {

// The shipped leagues, one file per era in leagues/, or the one league.csv of older installs.
QStringList shippedLeagueFiles()
{
    const QDir leagues(ShippedData::path(QStringLiteral("leagues")));
    QStringList files;
    if (leagues.exists()) {
        for (const QString &name :
             leagues.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
            files << leagues.filePath(name);
    }
    if (files.isEmpty())
        files << ShippedData::path(QStringLiteral("league.csv"));
    return files;
}

// The season to make: its league, and what a schedule file gave, its year, weeks and lines.
struct Found
{
    ScheduleImport::Season season{};
    bool scheduled = false;
};

// An empty `leagueFile` is the shipped league of the schedule's season, or today's without one.
Found readFound(const QString &leagueFile, const QString &scheduleFile,
                const std::optional<int> &season)
{
    Found found;
    if (scheduleFile.trimmed().isEmpty()) {
        found.season.teams = League::readLeagueFile(
            leagueFile.isEmpty() ? ShippedData::path(League::shippedLeagueFile()) : leagueFile);
        return found;
    }
    found.season = ScheduleImport::readSeason(scheduleFile.trimmed(), season, leagueFile);
    found.scheduled = true;
    return found;
}

QString describe(const Found &found)
{
    const ScheduleImport::Season &season = found.season;
    QSet<QString> divisions;
    for (const League::Team &team : season.teams)
        divisions.insert(team.division);
    QString text = QCoreApplication::translate("frmNewSeason", "League: %1 teams in %2 divisions.")
                       .arg(season.teams.size())
                       .arg(divisions.size());
    if (found.scheduled)
        text = QCoreApplication::translate("frmNewSeason", "Season %1. ").arg(season.year) + text;
    if (season.weeks.isEmpty())
        return text +
               QCoreApplication::translate(
                   "frmNewSeason", "\nSchedule: none; key it in week by week (Edit Schedule).");
    int games = 0;
    for (const auto &week : season.weeks)
        games += int(week.size());
    return text +
           QCoreApplication::translate("frmNewSeason", "\nSchedule: %1 weeks (%2 to %3), %4 games.")
               .arg(season.weeks.size())
               .arg(season.weeks.firstKey())
               .arg(season.weeks.lastKey())
               .arg(games);
}

// A row's caption, whose access key leads to `field`.
QLabel *caption(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    return label;
}

QHBoxLayout *withButton(QWidget *field, QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

} // namespace

frmNewSeason::frmNewSeason() : QDialog(Windows::hostWindow())
{
    setObjectName(QStringLiteral("frmNewSeason"));
    setWindowTitle(tr("New Season"));

    auto *content = new QWidget(this);
    m_folder = new QLineEdit(content);
    m_folder->setObjectName(QStringLiteral("Folder"));
    m_folder->setPlaceholderText(tr("a folder of its own, made if missing"));
    QPushButton *browseForFolder =
        Controls::commandButton(content, "BrowseFolder", tr("Browse\u2026"));

    m_league = new QComboBox(content);
    m_league->setObjectName(QStringLiteral("League"));
    // The teams of the schedule's season, or today's; the leagues of each era; a file.
    m_league->addItem(tr("Of the schedule's season (today's without one)"), QStringLiteral(""));
    for (const QString &file : shippedLeagueFiles())
        m_league->addItem(tr("Shipped: %1").arg(QFileInfo(file).completeBaseName()), file);
    m_league->addItem(tr("Another file\u2026"));

    m_scheduleFile = new QLineEdit(content);
    m_scheduleFile->setObjectName(QStringLiteral("ScheduleFile"));
    m_scheduleFile->setPlaceholderText(tr("optional: a games.csv file"));
    QPushButton *browseForSchedule =
        Controls::commandButton(content, "BrowseSchedule", tr("Browse\u2026"));

    m_season = new QSpinBox(content);
    m_season->setObjectName(QStringLiteral("Season"));
    m_season->setRange(1919, 2099);
    m_season->setMinimum(m_season->minimum() - 1);
    m_season->setSpecialValueText(tr("the file's only season"));
    m_season->setValue(m_season->minimum());

    m_found = new QLabel(content);
    m_found->setObjectName(QStringLiteral("Found"));
    m_found->setWordWrap(true);
    m_found->setMinimumHeight(m_found->fontMetrics().lineSpacing() * 3);

    auto *buttons = new QDialogButtonBox(content);
    m_create = buttons->addButton(tr("&Create"), QDialogButtonBox::AcceptRole);
    m_create->setObjectName(QStringLiteral("Create"));
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("Cancel"));

    auto *form = new QFormLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(caption(tr("&Folder:"), m_folder), withButton(m_folder, browseForFolder));
    form->addRow(caption(tr("&League:"), m_league), m_league);
    form->addRow(caption(tr("&Schedule:"), m_scheduleFile),
                 withButton(m_scheduleFile, browseForSchedule));
    form->addRow(caption(tr("S&eason:"), m_season), m_season);
    form->addRow(m_found);
    form->addRow(buttons);
    // Made bigger, the window keeps its controls together in its middle; they widen, for long
    // paths, up to a width still read at a glance.
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    content->setMaximumWidth(content->fontMetrics().averageCharWidth() * 120);
    auto *layout = new QHBoxLayout(this); // the width beyond the controls' goes to both sides
    layout->addWidget(content, 0, Qt::AlignVCenter);

    connect(browseForFolder, &QPushButton::clicked, this, &frmNewSeason::browseFolder);
    connect(m_league, &QComboBox::activated, this, &frmNewSeason::pickLeague);
    connect(browseForSchedule, &QPushButton::clicked, this, &frmNewSeason::browseSchedule);
    connect(m_folder, &QLineEdit::textChanged, this, &frmNewSeason::showFound);
    connect(m_scheduleFile, &QLineEdit::editingFinished, this, &frmNewSeason::showFound);
    connect(m_season, &QSpinBox::valueChanged, this, &frmNewSeason::showFound);
    connect(m_create, &QPushButton::clicked, this, &frmNewSeason::create);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    resize(560, sizeHint().height());
    Windows::centreOnScreen(this);
    showFound();
}

QString frmNewSeason::leagueFile() const
{
    return m_league->currentData().toString();
}

std::optional<int> frmNewSeason::chosenSeason() const
{
    if (m_season->value() == m_season->minimum())
        return std::nullopt;
    return m_season->value();
}

void frmNewSeason::browseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

void frmNewSeason::pickLeague(int index)
{
    if (!m_league->itemData(index).isNull()) {
        showFound();
        return;
    }
    const QString file = QFileDialog::getOpenFileName(this, tr("League File"), QString(),
                                                      tr("League files (*.csv)"));
    if (file.isEmpty()) {
        m_league->setCurrentIndex(0);
    } else {
        m_league->insertItem(index, QFileInfo(file).fileName(), file);
        m_league->setCurrentIndex(index);
    }
    showFound();
}

void frmNewSeason::browseSchedule()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Schedule File"), m_scheduleFile->text(), tr("Schedule files (*.csv)"));
    if (!file.isEmpty()) {
        m_scheduleFile->setText(QDir::toNativeSeparators(file));
        showFound();
    }
}

void frmNewSeason::showFound()
{
    bool readable = false;
    try {
        m_found->setText(describe(readFound(leagueFile(), m_scheduleFile->text(), chosenSeason())));
        readable = true;
    } catch (const KelvaroError &error) {
        m_found->setText(error.message());
    }
    m_create->setEnabled(readable && !m_folder->text().trimmed().isEmpty());
}

void frmNewSeason::create()
{
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    const bool made = Messages::guard(this, [&] {
        // Read again: a file may have changed since it was shown.
        const Found found = readFound(leagueFile(), m_scheduleFile->text(), chosenSeason());
        // The file's lines go in with its schedule, as the command-line tool stores them.
        NewSeason::create(
            folder, found.season.teams, ShippedData::path(QStringLiteral("reports")),
            [&](const LeagueDatabase &db) { ScheduleImport::store(db, found.season); });
    });
    if (made)
        emit created(folder);
}
