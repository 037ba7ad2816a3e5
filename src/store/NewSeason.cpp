#include "NewSeason.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "Schema.h"
#include "SeasonProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace NewSeason {

namespace {

void refuseExisting(const QDir &dir)
{
    for (const char *name : {LeagueDatabase::FileName, SeasonProgress::FileName}) {
        if (dir.exists(QString::fromLatin1(name)))
            throw KelvaroError(QStringLiteral("\"%1\" already holds \"%2\"; a new season needs a "
                                              "folder of its own, and nothing was overwritten.")
                                   .arg(dir.absolutePath(), QString::fromLatin1(name)));
    }
}

// The last step is one mkdir, which only one of two runs at once can win.
void makeFolder(const QString &dirPath)
{
    const QFileInfo info(QDir::cleanPath(QDir(dirPath).absolutePath()));
    if (!QDir().mkpath(info.absolutePath()))
        throw KelvaroError(
            QStringLiteral("Cannot create the folder \"%1\".").arg(info.absolutePath()));
    if (QDir().mkdir(info.absoluteFilePath()))
        return;
    if (QFileInfo::exists(info.absoluteFilePath()))
        throw KelvaroError(QStringLiteral("The folder \"%1\" is being created by another run, or "
                                          "already holds a season; nothing was overwritten.")
                               .arg(info.absoluteFilePath()));
    throw KelvaroError(QStringLiteral("Cannot create the folder \"%1\".").arg(dirPath));
}

void removeDatabaseFiles(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

} // namespace

void create(const QString &dirPath, const QVector<League::Team> &teams, const QString &reportsDir,
            const Fill &fill)
{
    // An empty name would be the current directory, which is not what was asked for.
    if (dirPath.trimmed().isEmpty())
        throw KelvaroError(QStringLiteral("The name of the season folder is empty; name the folder "
                                          "to create."));
    QDir dir(dirPath);
    const bool madeFolder = !dir.exists();
    if (madeFolder)
        makeFolder(dirPath);
    refuseExisting(dir);

    const QString finalPath = LeagueDatabase::pathIn(dirPath);
    // A name of this run's own, so that two runs in one folder never build into one file.
    const QString buildPath =
        finalPath + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    removeDatabaseFiles(buildPath);
    try {
        LeagueDatabase::createEmptyFile(buildPath);
        {
            LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, buildPath);
            Schema::create(db, teams);
            if (fill)
                fill(db);
            // Folds the write-ahead log back so the renamed file is complete on its own.
            db.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        // A rename never replaces a file, so a season another run put in place meanwhile stays.
        if (!QFile::rename(buildPath, finalPath)) {
            refuseExisting(dir);
            throw KelvaroError(
                QStringLiteral("Cannot move the new database into \"%1\".").arg(finalPath));
        }
    } catch (...) {
        removeDatabaseFiles(buildPath);
        if (madeFolder)
            QDir().rmdir(dirPath); // a refused season leaves no empty folder behind
        throw;
    }
    SeasonProgress::write({1, 1}, dir.path());
    copyReports(dirPath, reportsDir);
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
