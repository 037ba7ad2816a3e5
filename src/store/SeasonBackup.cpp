#include "SeasonBackup.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "Schema.h"
#include "SeasonLock.h"
#include "SeasonProgress.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace SeasonBackup {

namespace {

const QRegularExpression &weekName()
{
    static const QRegularExpression name(QStringLiteral("^kv98-week-(-?\\d+)\\.mdb$"));
    return name;
}

// The progress file kept with a database copy.
QString progressFileOf(const QString &copy)
{
    return copy.chopped(4) + QStringLiteral(".kv");
}

void removeBackup(QDir &folder, const QString &file)
{
    folder.remove(file);
    folder.remove(progressFileOf(file));
}

// The latest weeks are kept. A week the schedule cannot hold was never written by a backup: kept,
// such a name would sort above every real week and push the real backups out.
void keepNewest(QDir folder)
{
    const QRegularExpression &name = weekName();
    QList<QPair<int, QString>> backups;
    for (const QString &file : folder.entryList({QStringLiteral("kv98-week-*.mdb")}, QDir::Files)) {
        const auto match = name.match(file);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const int week = match.captured(1).toInt(&ok);
        if (ok && week >= 1 && week <= Schema::ScheduleWeeks)
            backups.append({week, file});
        else
            removeBackup(folder, file);
    }
    std::sort(backups.begin(), backups.end());
    for (int i = 0; i < backups.size() - Kept; ++i)
        removeBackup(folder, backups.at(i).second);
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

QString weekFileName(int week)
{
    return QStringLiteral("kv98-week-%1.mdb").arg(week);
}

// The week a stopped run left without its copy.
std::optional<int> missedWeek(const LeagueDatabase &db)
{
    const std::optional<SeasonCursor> kept = SeasonProgress::readIfKept(db);
    if (!kept)
        return std::nullopt;
    const SeasonCursor cursor = *kept;
    const int week = cursor.week - 1;
    if (cursor.game != 1 || week < 1 || week > Schema::ScheduleWeeks ||
        QFileInfo::exists(
            QDir(db.folder()).filePath(QStringLiteral("backups/") + weekFileName(week))))
        return std::nullopt;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT COUNT(*) FROM scores WHERE Week = :week"));
    q.bindValue(QStringLiteral(":week"), cursor.week);
    LeagueDatabase::firstRow(q, QStringLiteral("looking for games of week %1").arg(cursor.week));
    if (q.value(0).toInt() != 0)
        return std::nullopt;
    return week;
}

} // namespace

QString backUpWeek(const LeagueDatabase &db, int week)
{
    const QString target = backUpAs(db, weekFileName(week));
    keepNewest(QFileInfo(target).absoluteDir());
    return target;
}

QString backUpMissedWeek(const LeagueDatabase &db)
{
    try {
        const std::optional<int> week = missedWeek(db);
        if (!week)
            return {};
        return QStringLiteral("Week %1 had not been backed up; it was now, to %2.")
            .arg(*week)
            .arg(backUpWeek(db, *week));
    } catch (const KelvaroError &error) {
        return QStringLiteral("The week before the cursor was not backed up: %1")
            .arg(error.message());
    }
}

QString backUpAs(const LeagueDatabase &db, const QString &fileName)
{
    requireSound(db);
    const QDir seasonFolder(db.folder());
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
    // The cursor that goes with the copy, so that a restore cannot skip or repeat games.
    // The database's, which the copy holds too; a season made before has only its file.
    QFile::remove(progressFileOf(target));
    const QString progress = SeasonProgress::pathIn(db.folder());
    if (const std::optional<SeasonCursor> cursor = SeasonProgress::stored(db))
        WholeFile::replace(progressFileOf(target), SeasonProgress::format(*cursor),
                           QStringLiteral("The backup of the season progress file"));
    else if (QFileInfo::exists(progress))
        WholeFile::replace(progressFileOf(target),
                           WholeFile::read(progress, QStringLiteral("The season progress file"),
                                           SeasonProgress::MaxFileBytes),
                           QStringLiteral("The backup of the season progress file"));
    return target;
}

int gamesPosted(const QString &path)
{
    const LeagueDatabase db({QStringLiteral("scores")}, LeagueDatabase::Mode::ReadOnly, path);
    QSqlQuery q = db.prepare(QStringLiteral("SELECT COUNT(*) FROM scores"));
    LeagueDatabase::firstRow(q, QStringLiteral("counting the games posted"));
    return q.value(0).toInt();
}

QVector<Backup> list(const QString &seasonFolder)
{
    const QDir folder(QDir(seasonFolder).filePath(QStringLiteral("backups")));
    QVector<Backup> backups;
    for (const QFileInfo &file :
         folder.entryInfoList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Time)) {
        Backup backup;
        backup.file = file.absoluteFilePath();
        backup.taken = file.lastModified().toUTC();
        if (QFileInfo::exists(progressFileOf(backup.file)))
            backup.progressFile = progressFileOf(backup.file);
        if (const auto match = weekName().match(file.fileName()); match.hasMatch())
            backup.week = match.captured(1).toInt();
        try {
            backup.gamesPosted = gamesPosted(backup.file);
        } catch (const KelvaroError &) {
            continue; // not a season, or damaged: nothing to restore
        }
        backups << backup;
    }
    return backups;
}

namespace {

QStringList restoredFiles(const QString &seasonFolder)
{
    return {LeagueDatabase::pathIn(seasonFolder), SeasonProgress::pathIn(seasonFolder)};
}

QString journalIn(const QString &seasonFolder)
{
    return QDir(seasonFolder).filePath(QString::fromLatin1(RestoreJournalName));
}

// The write-ahead log belongs to the file being replaced, never to the copy put in its place.
void removeLogOf(const QString &database)
{
    QFile::remove(database + QStringLiteral("-wal"));
    QFile::remove(database + QStringLiteral("-shm"));
}

void requireHeld(const SeasonLock &lock)
{
    if (!lock.isHeld())
        throw KelvaroError(QStringLiteral("The season in \"%1\" cannot be restored: its folder "
                                          "cannot be locked, so another program could be "
                                          "writing to it.")
                               .arg(lock.folder()));
}

} // namespace

void restore(const SeasonLock &lock, const Backup &backup)
{
    requireHeld(lock);
    const QString seasonFolder = lock.folder();
    const QString database = LeagueDatabase::pathIn(seasonFolder);
    QVector<WholeFile::Replacement> replacements = {
        {database, WholeFile::read(backup.file, QStringLiteral("The backup"), MaxDatabaseBytes)}};
    if (!backup.progressFile.isEmpty())
        replacements.append(
            {SeasonProgress::pathIn(seasonFolder),
             WholeFile::read(backup.progressFile, QStringLiteral("The backup's progress file"),
                             SeasonProgress::MaxFileBytes)});
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database);
        backUpAs(db, QString::fromLatin1(BeforeRestoreName));
        // Nothing may wait in the write-ahead log: it belongs to the file being replaced.
        db.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    removeLogOf(database);
    WholeFile::replaceAll(replacements, journalIn(seasonFolder),
                          QStringLiteral("The restored season"));
}

bool finishInterrupted(const SeasonLock &lock)
{
    const QString database = LeagueDatabase::pathIn(lock.folder());
    if (QFileInfo::exists(journalIn(lock.folder())) &&
        QFileInfo::exists(WholeFile::pendingFileOf(database)))
        removeLogOf(database);
    return WholeFile::finishReplaceAll(journalIn(lock.folder()), restoredFiles(lock.folder()),
                                       QStringLiteral("The restore cut short"));
}

void settle(const QString &seasonFolder)
{
    bool pending = QFileInfo::exists(journalIn(seasonFolder));
    for (const QString &file : restoredFiles(seasonFolder))
        pending = pending || QFileInfo::exists(WholeFile::pendingFileOf(file));
    if (!pending)
        return;
    const SeasonLock lock(seasonFolder);
    finishInterrupted(lock);
}

} // namespace SeasonBackup
