#include "SeasonBackup.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace SeasonBackup {

namespace {

void keepNewest(QDir folder)
{
    static const QRegularExpression name(QStringLiteral("^kv98-week-(-?\\d+)\\.mdb$"));
    QList<QPair<int, QString>> backups;
    for (const QString &file : folder.entryList({QStringLiteral("kv98-week-*.mdb")}, QDir::Files)) {
        const auto match = name.match(file);
        if (match.hasMatch())
            backups.append({match.captured(1).toInt(), file});
    }
    std::sort(backups.begin(), backups.end());
    for (int i = 0; i < backups.size() - Kept; ++i)
        folder.remove(backups.at(i).second);
}

} // namespace

QString backUpWeek(const LeagueDatabase &db, int week)
{
    const QDir seasonFolder = QFileInfo(db.path()).absoluteDir();
    if (!seasonFolder.mkpath(QStringLiteral("backups")))
        throw KelvaroError(QStringLiteral("The backup folder \"%1\" cannot be created.")
                               .arg(seasonFolder.filePath(QStringLiteral("backups"))));
    const QDir folder(seasonFolder.filePath(QStringLiteral("backups")));
    const QString target = folder.filePath(QStringLiteral("kv98-week-%1.mdb").arg(week));
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    QSqlQuery q = db.prepare(QStringLiteral("VACUUM INTO :target"));
    q.bindValue(QStringLiteral(":target"), partial);
    try {
        LeagueDatabase::exec(q, QStringLiteral("backing up the season to \"%1\"").arg(target));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        throw KelvaroError(QStringLiteral("The backup \"%1\" cannot be put in place.").arg(target));
    keepNewest(folder);
    return target;
}

} // namespace SeasonBackup
