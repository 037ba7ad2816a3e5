#include "SeasonUpgrade.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "NewSeason.h"
#include "Schema.h"
#include "SeasonBackup.h"

#include <QDir>

namespace SeasonUpgrade {

namespace {

int versionOf(const QString &path)
{
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, path);
    return Schema::version(db);
}

} // namespace

QString upgrade(const QString &seasonFolder, const QString &reportsDir)
{
    const QString path = LeagueDatabase::pathIn(seasonFolder);
    const int version = versionOf(path);
    if (version >= LeagueDatabase::SchemaVersion)
        return QString();
    QStringList steps;
    try {
        const LeagueDatabase db({QStringLiteral("teaminfo"), QStringLiteral("Schedule"),
                                 QStringLiteral("this_weeks_games")},
                                LeagueDatabase::Mode::ReadWrite, path);
        SeasonBackup::backUpAs(db, QString::fromLatin1(BackupName));
        ScopedTransaction transaction(db);
        steps = Schema::upgrade(db);
        transaction.commit();
    } catch (const KelvaroError &error) {
        throw KelvaroError(QStringLiteral("The season in \"%1\" was made by an earlier version of "
                                          "Kelvaro 98 and has to be upgraded once before use, "
                                          "which could not be done: %2\n\nThe season was left as "
                                          "it was.")
                               .arg(QDir(seasonFolder).absolutePath(), error.message()));
    }
    NewSeason::copyReports(seasonFolder, reportsDir);
    return QStringLiteral("The season was upgraded %1; the file as it was is kept as backups/%2.")
        .arg(steps.join(QStringLiteral(" and ")), QString::fromLatin1(BackupName));
}

} // namespace SeasonUpgrade
