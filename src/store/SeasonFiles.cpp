#include "SeasonFiles.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "SeasonLock.h"
#include "SeasonProgress.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace SeasonFiles {

namespace {

// The absolute path with links and dots resolved as far as the path exists, so that two names of
// one file compare equal even when the file itself does not exist yet.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

QString kindOf(const QFileInfo &info)
{
    if (info.isDir())
        return QStringLiteral("a folder");
    return QStringLiteral("not a regular file (a device, a pipe or a socket)");
}

// The names of a season database, its logs and its progress file, wherever they are.
QStringList seasonsNames()
{
    const QString database = QString::fromLatin1(LeagueDatabase::FileName);
    return {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm"),
            database + QStringLiteral("-journal"), QString::fromLatin1(SeasonProgress::FileName)};
}

bool hasSeasonsName(const QString &fileName)
{
    return seasonsNames().contains(fileName, Qt::CaseInsensitive);
}

// A SQLite file keeps its application id big-endian at byte 68 of its header.
bool carriesOurApplicationId(const QByteArray &header)
{
    constexpr int IdOffset = 68;
    return header.size() >= IdOffset + 4 &&
           header.startsWith(QByteArrayLiteral("SQLite format 3")) &&
           qFromBigEndian<qint32>(header.constData() + IdOffset) == LeagueDatabase::ApplicationId;
}

} // namespace

bool isAnySeasonsFile(const QString &path)
{
    const QFileInfo info(path);
    if (hasSeasonsName(info.fileName()) || hasSeasonsName(QFileInfo(resolved(path)).fileName()))
        return true;
    QFile file(path);
    return info.isFile() && file.open(QIODevice::ReadOnly) &&
           carriesOurApplicationId(file.read(100));
}

bool isSeasonFile(const QString &path, const QString &folder)
{
    const QString target = resolved(path);
    const QDir season(resolved(folder));
    const QString relative = season.relativeFilePath(target);
    if (relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return false;
    const QStringList own = seasonsNames() << QString::fromLatin1(SeasonLock::FileName);
    return own.contains(relative, Qt::CaseInsensitive) ||
           relative.compare(QLatin1String("backups"), Qt::CaseInsensitive) == 0 ||
           relative.startsWith(QLatin1String("backups/"), Qt::CaseInsensitive) ||
           (!relative.contains(QLatin1Char('/')) &&
            relative.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive));
}

void refuseAsOutput(const QString &path, const QString &folder)
{
    const QFileInfo info(path);
    if (isSeasonFile(path, folder))
        throw KelvaroError(QStringLiteral("\"%1\" is a file of the season in \"%2\"; a report is "
                                          "never written over it. Choose another name.")
                               .arg(info.absoluteFilePath(), QDir(folder).absolutePath()));
    if (info.exists() && !info.isFile())
        throw KelvaroError(QStringLiteral("\"%1\" is %2; a report is written only to a regular "
                                          "file.")
                               .arg(info.absoluteFilePath(), kindOf(info)));
    if (isAnySeasonsFile(path))
        throw KelvaroError(QStringLiteral("\"%1\" is a season's database or progress file; "
                                          "nothing is ever written over it. Choose another name.")
                               .arg(info.absoluteFilePath()));
    if (info.exists() && !info.isReadable())
        throw KelvaroError(QStringLiteral("\"%1\" cannot be read, so whether it is a season's "
                                          "file is unknown; nothing was written over it. Choose "
                                          "another name.")
                               .arg(info.absoluteFilePath()));
}

void writeOutput(const QString &path, const QByteArray &bytes, const QString &folder,
                 const QString &what)
{
    refuseAsOutput(path, folder);
    WholeFile::replace(path, bytes, what);
}

void refuseUnlessRegular(const QString &path, const QString &what)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw KelvaroError(QStringLiteral("%1 \"%2\" is %3, so it cannot be opened.")
                               .arg(what, info.absoluteFilePath(), kindOf(info)));
}

void refuseUnreachable(const QString &path, const QString &what)
{
    const QFileInfo info(path);
    struct stat status;
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) == 0 ||
        errno != EACCES)
        return;
    // From the root down, the first folder on the way that cannot be entered.
    QString folder = info.absolutePath();
    for (QString above = folder; !QDir(above).isRoot();) {
        above = QFileInfo(above).absolutePath();
        if (::access(QFile::encodeName(above).constData(), X_OK) == 0)
            break;
        folder = above;
    }
    throw KelvaroError(QStringLiteral("%1 \"%2\" cannot be read: the folder \"%3\" does not let "
                                      "this user in (permission denied).")
                           .arg(what, info.absoluteFilePath(), QDir::toNativeSeparators(folder)));
}

} // namespace SeasonFiles
