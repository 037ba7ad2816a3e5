// kelvaro98-verify [--repair [--drop-foreign]] [--backups] [--restore NAME] [DIR]: computes the
// season's totals again from its box scores and lists every difference; repairs them, lists the
// backups or restores one. Exit 0 when all agree (or all were repaired, or the list or restore is
// done), 1 when some differ, 2 when the season cannot be read or changed.
#include "entry/SeasonVerification.h"
#include "store/ForeignCode.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/SeasonBackup.h"
#include "store/SeasonLock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace {

inline constexpr const char *DropBackupName = "kv98-before-dropping.mdb";

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QString counted(qsizetype differences)
{
    return differences == 1 ? QStringLiteral("1 difference")
                            : QStringLiteral("%1 differences").arg(differences);
}

void listBackups(const QString &folder)
{
    const QVector<SeasonBackup::Backup> backups = SeasonBackup::list(folder);
    if (backups.isEmpty())
        out() << "The season has no backups.\n";
    for (const SeasonBackup::Backup &b : backups)
        out() << QFileInfo(b.file).fileName() << '\t' << b.taken.toString(Qt::ISODate) << '\t'
              << b.gamesPosted << " games posted"
              << (b.progressFile.isEmpty() ? "\twithout a progress file" : "") << '\n';
}

void restoreBackup(const QString &folder, const QString &name)
{
    const SeasonLock lock(folder);
    SeasonBackup::finishInterrupted(lock);
    const QVector<SeasonBackup::Backup> backups = SeasonBackup::list(folder);
    const auto backup = std::find_if(backups.cbegin(), backups.cend(), [&](const auto &b) {
        return QFileInfo(b.file).fileName() == name;
    });
    if (backup == backups.cend())
        throw KelvaroError(QStringLiteral("The season in \"%1\" has no backup \"%2\"; "
                                          "--backups lists them.")
                               .arg(folder, name));
    SeasonBackup::restore(lock, *backup);
    out() << "The season was restored from " << name << "; the season as it was is kept as "
          << "backups/" << SeasonBackup::BeforeRestoreName << ".\n";
}

// Removes what the program never puts in a season, after a copy of the season as it is.
void dropForeign(const QString &database)
{
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database,
                            LeagueDatabase::Foreign::Allow);
    QSqlDatabase connection = db.database();
    if (ForeignCode::find(connection).isEmpty())
        return;
    SeasonBackup::backUpAs(db, QString::fromLatin1(DropBackupName));
    out() << "Removed " << ForeignCode::describe(ForeignCode::drop(db))
          << "; the season as it was is kept as backups/" << DropBackupName << ".\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvaro98-verify"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Verifies a Kelvaro 98 season against the box scores it keeps of every posted game. "
        "A season that holds triggers, views or other code Kelvaro 98 never puts there is "
        "refused until --repair --drop-foreign removes them. Changing a season takes its lock: "
        "it is refused while Kelvaro 98 or another tool has the season open."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        QStringLiteral("The season folder (default: the current directory)."));
    const QCommandLineOption repair(
        QStringLiteral("repair"),
        QStringLiteral("Rewrite what differs from the box scores, after a copy in backups/, and "
                       "verify the result before saying it is repaired."));
    const QCommandLineOption dropForeignOption(
        QStringLiteral("drop-foreign"),
        QStringLiteral("With --repair: first remove triggers, views and other code Kelvaro 98 "
                       "never puts in a season, after a copy in backups/%1.")
            .arg(QString::fromLatin1(DropBackupName)));
    const QCommandLineOption backups(QStringLiteral("backups"),
                                     QStringLiteral("List the season's backups."));
    const QCommandLineOption restore(
        QStringLiteral("restore"),
        QStringLiteral("Put the backup NAME (as --backups lists it) in place of the season, "
                       "after a copy in backups/%1.")
            .arg(QString::fromLatin1(SeasonBackup::BeforeRestoreName)),
        QStringLiteral("NAME"));
    parser.addOptions({repair, dropForeignOption, backups, restore});
    parser.process(app);

    QTextStream err(stderr);
    const QStringList folders = parser.positionalArguments();
    const int actions =
        int(parser.isSet(repair)) + int(parser.isSet(backups)) + int(parser.isSet(restore));
    if (folders.size() > 1 || actions > 1 ||
        (parser.isSet(dropForeignOption) && !parser.isSet(repair))) {
        err << "Usage: kelvaro98-verify [--repair [--drop-foreign] | --backups | --restore NAME] "
               "[DIR]\n";
        return 2;
    }
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(
        folders.isEmpty() ? QStringLiteral(".") : folders.constFirst()));
    SeasonVerification::Findings findings;
    try {
        if (parser.isSet(backups)) {
            SeasonBackup::settle(folder);
            listBackups(folder);
            return 0;
        }
        if (parser.isSet(restore)) {
            restoreBackup(folder, parser.value(restore));
            return 0;
        }
        // A repair holds the lock throughout; a plain check only finishes a cut-short restore.
        std::unique_ptr<SeasonLock> lock;
        if (parser.isSet(repair)) {
            lock = std::make_unique<SeasonLock>(folder);
            SeasonBackup::finishInterrupted(*lock);
        } else {
            SeasonBackup::settle(folder);
        }
        if (parser.isSet(dropForeignOption))
            dropForeign(LeagueDatabase::pathIn(folder));
        const LeagueDatabase db(
            {QStringLiteral("teaminfo"), QStringLiteral("scores"), QStringLiteral("boxscores")},
            parser.isSet(repair) ? LeagueDatabase::Mode::ReadWrite : LeagueDatabase::Mode::ReadOnly,
            LeagueDatabase::pathIn(folder));
        findings =
            parser.isSet(repair) ? SeasonVerification::repair(db) : SeasonVerification::verify(db);
    } catch (const KelvaroError &error) {
        err << error.message() << '\n';
        return 2;
    }
    if (findings.gamesWithoutBox > 0)
        out() << SeasonVerification::gamesWithoutBoxText(findings.gamesWithoutBox) << '\n';
    for (const QString &answer : std::as_const(findings.answersAgainstLines))
        out() << "The spread answer disagrees with the line: " << answer << '\n';
    for (const SeasonVerification::Difference &d : findings.differences)
        out() << SeasonVerification::describe(d).join(QLatin1Char('\t')) << '\n';
    // An answer against its line is not repaired: the user answers again or changes the line.
    const int answersStatus = findings.answersAgainstLines.isEmpty() ? 0 : 1;
    if (findings.differences.isEmpty()) {
        out() << "The season agrees with its box scores.\n";
        return answersStatus;
    }
    if (parser.isSet(repair)) {
        out() << counted(findings.differences.size())
              << (findings.differences.size() == 1 ? " was" : " were")
              << " repaired, and the season now agrees with its box scores; the "
              << "season as it was is kept as backups/" << SeasonVerification::RepairBackupName
              << ".\n";
        return answersStatus;
    }
    out() << counted(findings.differences.size())
          << " (team, field, stored, from the box scores).\n";
    return 1;
}
