#include "SeasonFiles.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "SeasonLock.h"
#include "SeasonProgress.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace

bool isSeasonFile(const QString &path, const QString &folder)
{
    const QString target = resolved(path);
    const QDir season(resolved(folder));
    const QString relative = season.relativeFilePath(target);
    if (relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return false;
    const QString database = QString::fromLatin1(LeagueDatabase::FileName);
    const QStringList own = {database,
                             database + QStringLiteral("-wal"),
                             database + QStringLiteral("-shm"),
                             database + QStringLiteral("-journal"),
                             QString::fromLatin1(SeasonProgress::FileName),
                             QString::fromLatin1(SeasonLock::FileName)};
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
}

void refuseUnlessRegular(const QString &path, const QString &what)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw KelvaroError(QStringLiteral("%1 \"%2\" is %3, so it cannot be opened.")
                               .arg(what, info.absoluteFilePath(), kindOf(info)));
}

} // namespace SeasonFiles
