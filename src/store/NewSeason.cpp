#include "NewSeason.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "Schema.h"
#include "SeasonProgress.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>

namespace NewSeason {

namespace {

// Where a season is made: the folder asked for, and beside it the folder it is built in and the
// lock that keeps a second run out of both.
struct Places
{
    QString target;
    QString build;
    QString lock;
};

Places placesOf(const QString &dirPath)
{
    const QFileInfo target(QDir::cleanPath(QDir(dirPath).absolutePath()));
    const QDir parent(target.absolutePath());
    const QString beside = QStringLiteral(".%1.kv98-new").arg(target.fileName());
    return {target.absoluteFilePath(), parent.filePath(beside),
            parent.filePath(beside + QStringLiteral(".lock"))};
}

QString databaseName()
{
    return QString::fromLatin1(LeagueDatabase::FileName);
}

QString progressName()
{
    return QString::fromLatin1(SeasonProgress::FileName);
}

void refuseExisting(const QString &target)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isDir())
        throw KelvaroError(QStringLiteral("\"%1\" is a file, not a folder; a new season needs a "
                                          "folder of its own, and nothing was overwritten.")
                               .arg(target));
    const QDir dir(target);
    for (const QString &name : {databaseName(), progressName()}) {
        if (dir.exists(name))
            throw KelvaroError(QStringLiteral("\"%1\" already holds \"%2\"; a new season needs a "
                                              "folder of its own, and nothing was overwritten.")
                                   .arg(target, name));
    }
}

// A lock whose process is gone is taken over; so is one a run was stopped before it could
// name itself in, once it is older than any run takes to write its name.
void takeLock(QLockFile &lock, const QString &target)
{
    lock.setStaleLockTime(0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (lock.tryLock(0))
            return;
        if (lock.error() != QLockFile::LockFailedError)
            break;
        qint64 pid = 0;
        QString host, application;
        const QFileInfo file(lock.fileName());
        const bool named = lock.getLockInfo(&pid, &host, &application);
        if (named || file.lastModified().secsTo(QDateTime::currentDateTime()) < 2)
            throw KelvaroError(QStringLiteral("The folder \"%1\" is being created by another run, "
                                              "or already holds a season; nothing was "
                                              "overwritten.")
                                   .arg(target));
        lock.removeStaleLockFile();
    }
    throw KelvaroError(QStringLiteral("Cannot create the folder \"%1\": the lock \"%2\" beside it "
                                      "cannot be made.")
                           .arg(target, lock.fileName()));
}

// Moves the built files into a folder that already holds others: the progress file first, the
// database last, since a folder holding kv98.mdb is a season. A file already moved by a run
// that was stopped is passed over, so that run's work can be finished by calling this again.
void moveInto(const Places &places)
{
    QDir build(places.build);
    const QDir target(places.target);
    QStringList names{progressName()};
    names += build.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    names << databaseName();
    for (const QString &name : names) {
        if (!build.exists(name))
            continue;
        if (target.exists(name) && name.endsWith(QLatin1String(".rpt")))
            continue; // the user's own copy stays
        if (!QFile::rename(build.filePath(name), target.filePath(name))) {
            refuseExisting(places.target);
            throw KelvaroError(
                QStringLiteral("Cannot move \"%1\" into \"%2\".").arg(name, places.target));
        }
    }
    build.removeRecursively();
}

// What a stopped run left beside the target: a season it had begun to move into place is
// finished (true); one it was still building, or had put in place whole, is removed.
bool settleInterrupted(const Places &places)
{
    QDir build(places.build);
    if (!build.exists())
        return false;
    if (build.exists(databaseName()) && !build.exists(progressName())) {
        moveInto(places);
        return true;
    }
    if (!build.removeRecursively())
        throw KelvaroError(QStringLiteral("Cannot remove \"%1\", which a stopped run left while "
                                          "creating \"%2\".")
                               .arg(places.build, places.target));
    return false;
}

// Everything of the season in the build folder; the database is renamed to its own name last,
// so a build folder holding kv98.mdb is complete.
void build(const Places &places, const QVector<League::Team> &teams, const QString &reportsDir,
           const Fill &fill)
{
    if (!QDir().mkdir(places.build))
        throw KelvaroError(QStringLiteral("Cannot create the folder \"%1\".").arg(places.build));
    const QDir dir(places.build);
    const QString building = dir.filePath(databaseName() + QStringLiteral(".new"));
    LeagueDatabase::createEmptyFile(building);
    {
        LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, building);
        Schema::create(db, teams);
        if (fill)
            fill(db);
        // Folds the write-ahead log back so the renamed file is complete on its own.
        db.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(building + suffix);
    SeasonProgress::write({1, 1}, places.build);
    copyReports(places.build, reportsDir);
    if (!QFile::rename(building, dir.filePath(databaseName())))
        throw KelvaroError(
            QStringLiteral("Cannot complete the new database in \"%1\".").arg(places.build));
}

// One rename when the target is new; false when it is a folder already (the user's, even
// empty: its permissions stay, and a program working in it keeps its place).
bool putWhole(const Places &places)
{
    if (QFileInfo::exists(places.target))
        return false;
    if (QDir().rename(places.build, places.target))
        return true;
    refuseExisting(places.target);
    if (QFileInfo::exists(places.target))
        throw KelvaroError(QStringLiteral("The folder \"%1\" was created by another program "
                                          "meanwhile; nothing was overwritten.")
                               .arg(places.target));
    throw KelvaroError(
        QStringLiteral("Cannot move the new season into \"%1\".").arg(places.target));
}

} // namespace

void create(const QString &dirPath, const QVector<League::Team> &teams, const QString &reportsDir,
            const Fill &fill)
{
    // An empty name would be the current directory, which is not what was asked for.
    if (dirPath.trimmed().isEmpty())
        throw KelvaroError(QStringLiteral("The name of the season folder is empty; name the folder "
                                          "to create."));
    const Places places = placesOf(dirPath);
    const QString parent = QFileInfo(places.target).absolutePath();
    if (!QDir().mkpath(parent))
        throw KelvaroError(QStringLiteral("Cannot create the folder \"%1\".").arg(parent));
    QLockFile lock(places.lock);
    takeLock(lock, places.target);
    if (settleInterrupted(places))
        throw KelvaroError(QStringLiteral("A run that was stopped had begun to put its season in "
                                          "\"%1\"; that season is now complete, and nothing else "
                                          "was changed.")
                               .arg(places.target));
    refuseExisting(places.target);
    try {
        build(places, teams, reportsDir, fill);
        if (putWhole(places))
            return;
    } catch (...) {
        QDir(places.build).removeRecursively();
        throw;
    }
    // A move cut short stays beside the folder, for the next run to finish.
    moveInto(places);
}

void copyReports(const QString &dirPath, const QString &reportsDir)
{
    const QDir dir(dirPath);
    const QDir source(reportsDir);
    const QStringList files = source.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString target = dir.filePath(name);
        if (QFile::exists(target))
            continue; // the user's own copy stays
        if (!QFile::copy(source.filePath(name), target))
            throw KelvaroError(QStringLiteral("Cannot copy the report \"%1\" into \"%2\".")
                                   .arg(name, dir.absolutePath()));
    }
}

} // namespace NewSeason
