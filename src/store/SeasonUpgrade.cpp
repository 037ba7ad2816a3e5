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
    const QString path = QDir(seasonFolder).filePath(QString::fromLatin1(LeagueDatabase::FileName));
    const int version = versionOf(path);
    if (version >= LeagueDatabase::SchemaVersion)
        return QString();
    try {
        const LeagueDatabase db({QStringLiteral("teaminfo"), QStringLiteral("Schedule"),
                                 QStringLiteral("this_weeks_games")},
                                LeagueDatabase::Mode::ReadWrite, path);
        SeasonBackup::backUpAs(db, QString::fromLatin1(BackupName));
        ScopedTransaction transaction(db);
        Schema::upgrade(db);
        transaction.commit();
    } catch (const KelvaroError &error) {
        throw KelvaroError(QStringLiteral("The season in \"%1\" was made by an earlier version of "
                                          "Kelvaro 98 and has to be upgraded once before use, "
                                          "which could not be done: %2\n\nThe season was left as "
                                          "it was.")
                               .arg(QDir(seasonFolder).absolutePath(), error.message()));
    }
    NewSeason::copyReports(seasonFolder, reportsDir);
    // A season of 16 game slots gained only the box scores of the games to come.
    const QString what = version >= 2 ? QStringLiteral("to keep each posted game's box score")
                                      : QStringLiteral("for 32 teams, eight divisions and 16 "
                                                       "games a week");
    return QStringLiteral("The season was upgraded %1; the file as it was is kept as backups/%2.")
        .arg(what, QString::fromLatin1(BackupName));
}

} // namespace SeasonUpgrade
