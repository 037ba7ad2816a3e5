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
#include <QFileInfo>

namespace {

// A file that cannot be written again is said, and does not keep the season from opening: the
// program reads the database's cursor.
QString settleCursor(const LeagueDatabase &db)
{
    try {
        SeasonProgress::settle(db);
    } catch (const KelvaroError &error) {
        return error.message();
    }
    return {};
}

} // namespace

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
    const SeasonLock *held = lock ? lock.get() : m_lock.get();
    const bool writable = held && held->isHeld();
    if (writable)
        SeasonBackup::finishInterrupted(*held);
    // One connection for the whole open, so that the season's layout is read once; for changes
    // only where this run may make them.
    const QString database = LeagueDatabase::pathIn(path);
    const bool changeable = writable && QFileInfo(database).isWritable();
    const LeagueDatabase db(
        {}, changeable ? LeagueDatabase::Mode::ReadWrite : LeagueDatabase::Mode::ReadOnly,
        database);
    const QString upgraded = SeasonUpgrade::upgrade(db, reportsDir);
    // A season missing a table or field the windows read is refused now, by name, rather than
    // read as zeros later.
    SchemaCheck::verifySeason(db);
    QStringList notes{upgraded};
    // The cursor is settled first: the missed week is told by it.
    if (changeable)
        notes << settleCursor(db);
    if (writable)
        notes << SeasonBackup::backUpMissedWeek(db);
    notes.removeAll(QString());
    if (lock)
        m_lock = std::move(lock);
    m_folder = path;
    SeasonFolders::remember(path);
    emit changed();
    return notes.join(QLatin1Char(' '));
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

SeasonCursor OpenSeason::cursor() const
{
    return SeasonProgress::read(
        LeagueDatabase({}, LeagueDatabase::Mode::ReadOnly, LeagueDatabase::pathIn(m_folder)));
}
