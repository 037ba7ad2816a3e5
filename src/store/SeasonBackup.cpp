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

// A damaged season is not copied: its copy would push a sound one out of those kept. The copy
// alone does not tell, since it carries damaged rows over without reading them all.
void requireSound(const LeagueDatabase &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("PRAGMA quick_check(1)"));
    LeagueDatabase::exec(q, QStringLiteral("checking the season before its backup"));
    const QString verdict = q.next() ? q.value(0).toString() : QString();
    if (verdict != QLatin1String("ok"))
        throw KelvaroError(QStringLiteral("The season database \"%1\" is damaged (%2), so it was "
                                          "not backed up; the backups kept so far are unchanged.")
                               .arg(QFileInfo(db.path()).absoluteFilePath(), verdict));
}

} // namespace

QString backUpWeek(const LeagueDatabase &db, int week)
{
    const QString target = backUpAs(db, QStringLiteral("kv98-week-%1.mdb").arg(week));
    keepNewest(QFileInfo(target).absoluteDir());
    return target;
}

QString backUpAs(const LeagueDatabase &db, const QString &fileName)
{
    requireSound(db);
    const QDir seasonFolder = QFileInfo(db.path()).absoluteDir();
    if (!seasonFolder.mkpath(QStringLiteral("backups")))
        throw KelvaroError(QStringLiteral("The backup folder \"%1\" cannot be created.")
                               .arg(seasonFolder.filePath(QStringLiteral("backups"))));
    const QDir folder(seasonFolder.filePath(QStringLiteral("backups")));
    const QString target = folder.filePath(fileName);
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
    return target;
}

} // namespace SeasonBackup
