#include "OpenSeason.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "SchemaCheck.h"
#include "SeasonBackup.h"
#include "SeasonFiles.h"
#include "SeasonFolders.h"
#include "SeasonLock.h"
#include "SeasonUpgrade.h"

#include <QCoreApplication>
#include <QDir>

OpenSeason::OpenSeason(QObject *parent) : QObject(parent) {}

OpenSeason::~OpenSeason() = default;

QString OpenSeason::open(const QString &folder, const QString &reportsDir)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    SeasonFiles::refuseUnreachable(LeagueDatabase::pathIn(path),
                                   QStringLiteral("The season database"));
    if (!SeasonFolders::holdsSeason(path))
        throw KelvaroError(QCoreApplication::translate(
                               "OpenSeason", "There is no season in \"%1\": the folder holds no "
                                             "kv98.mdb. Open the folder of a season, or make one "
                                             "with File \u2192 New Season\u2026.")
                               .arg(QDir::toNativeSeparators(path)));
    // The new lock is taken before the old one goes, so a refusal leaves the old season open.
    std::unique_ptr<SeasonLock> lock;
    if (path != m_folder)
        lock = std::make_unique<SeasonLock>(path);
    // A restore that a crash cut short is finished before anything reads the season.
    if (const SeasonLock *held = lock ? lock.get() : m_lock.get(); held && held->isHeld())
        SeasonBackup::finishInterrupted(*held);
    const QString upgraded = SeasonUpgrade::upgrade(path, reportsDir);
    // A season missing a table or field the windows read is refused now, by name, rather than
    // read as zeros later.
    SchemaCheck::verifySeason(
        LeagueDatabase({}, LeagueDatabase::Mode::ReadOnly, LeagueDatabase::pathIn(path)));
    if (lock)
        m_lock = std::move(lock);
    m_folder = path;
    SeasonFolders::remember(path);
    emit changed();
    return upgraded;
}

void OpenSeason::close()
{
    m_lock.reset();
    m_folder.clear();
    emit changed();
}

QString OpenSeason::databasePath() const
{
    return isOpen() ? LeagueDatabase::pathIn(m_folder) : QString();
}

QString OpenSeason::filePath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

SeasonCursor OpenSeason::cursor() const
{
    return SeasonProgress::read(m_folder);
}
