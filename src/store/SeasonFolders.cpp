#include "SeasonFolders.h"

#include "LeagueDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace SeasonFolders {

namespace {
const QString RecentKey = QStringLiteral("Seasons/Recent");

QString absolute(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}
} // namespace

bool holdsSeason(const QString &folder)
{
    return QFileInfo(LeagueDatabase::pathIn(folder)).isFile();
}

QStringList recent()
{
    QStringList folders;
    for (const QString &folder : QSettings().value(RecentKey).toStringList()) {
        if (holdsSeason(folder) && !folders.contains(folder))
            folders << folder;
    }
    return folders.mid(0, RecentCount);
}

void remember(const QString &folder)
{
    QSettings settings;
    const QStringList stored = settings.value(RecentKey).toStringList();
    QStringList folders = recent();
    const QString path = absolute(folder);
    folders.removeAll(path);
    folders.prepend(path);
    folders = folders.mid(0, RecentCount);
    // Reopening the season opened last changes nothing, and writing the settings file syncs it.
    if (folders != stored)
        settings.setValue(RecentKey, folders);
}

std::optional<QString> atStart(const std::optional<QString> &argument)
{
    if (argument)
        return absolute(*argument);
    if (holdsSeason(QDir::currentPath()))
        return absolute(QDir::currentPath());
    const QStringList folders = recent();
    if (!folders.isEmpty())
        return folders.constFirst();
    return std::nullopt;
}

} // namespace SeasonFolders
