#include "SeasonUpgrade.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "NewSeason.h"
#include "Schema.h"
#include "SeasonBackup.h"
#include "WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSet>

namespace SeasonUpgrade {

namespace {

// The digests of every version shipped of each report, from `reportsDir`'s shipped.sha256:
// lines of "<sha-256 in hex>  <file name>", "#" starting a comment.
QHash<QString, QSet<QByteArray>> shippedVersions(const QDir &reportsDir)
{
    const QString path = reportsDir.filePath(QStringLiteral("shipped.sha256"));
    QHash<QString, QSet<QByteArray>> versions;
    if (!QFileInfo::exists(path))
        return versions;
    const QByteArray text =
        WholeFile::read(path, QStringLiteral("The list of shipped reports"), 64 * 1024);
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2 && !fields.at(0).startsWith('#'))
            versions[QString::fromUtf8(fields.at(1))].insert(fields.at(0).toLower());
    }
    return versions;
}

// A season's report that an earlier version shipped as it stands gains today's definition; one
// the user changed is theirs and stays.
void refreshShippedReports(const QString &seasonFolder, const QString &reportsDir)
{
    const QDir source(reportsDir);
    const QDir season(seasonFolder);
    const auto versions = shippedVersions(source);
    for (auto it = versions.cbegin(); it != versions.cend(); ++it) {
        const QString target = season.filePath(it.key());
        const QString today = source.filePath(it.key());
        if (!QFileInfo::exists(target) || !QFileInfo::exists(today))
            continue;
        const QString what = QStringLiteral("The report");
        const QByteArray held = WholeFile::read(target, what, 4 * 1024 * 1024);
        const QByteArray shipped = WholeFile::read(today, what, 4 * 1024 * 1024);
        const QByteArray digest =
            QCryptographicHash::hash(held, QCryptographicHash::Sha256).toHex();
        if (held != shipped && it.value().contains(digest))
            WholeFile::replace(target, shipped, what);
    }
}

} // namespace

QString upgrade(const QString &seasonFolder, const QString &reportsDir)
{
    return upgrade(
        LeagueDatabase({}, LeagueDatabase::Mode::ReadOnly, LeagueDatabase::pathIn(seasonFolder)),
        reportsDir);
}

QString upgrade(const LeagueDatabase &current, const QString &reportsDir)
{
    if (Schema::version(current) >= LeagueDatabase::SchemaVersion)
        return QString();
    const QString seasonFolder = current.folder();
    const QString path = current.path();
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
    refreshShippedReports(seasonFolder, reportsDir);
    return QStringLiteral("The season was upgraded %1; the file as it was is kept as backups/%2.")
        .arg(steps.join(QStringLiteral(" and ")), QString::fromLatin1(BackupName));
}

} // namespace SeasonUpgrade
