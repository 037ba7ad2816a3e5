// kelvaro98-post DIR FILE [--dry-run]: posts the box scores of FILE into the season in DIR, one
// line per game; kelvaro98-post DIR --export FILE writes every posted game to FILE. Exit 0 when
// done, 1 when the file is refused (nothing posted), 2 when the season cannot be used.
#include "entry/BoxScoreFile.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/SeasonBackup.h"
#include "store/SeasonLock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <optional>

namespace {

void printPlan(QTextStream &out, const BoxScoreFile::Plan &plan)
{
    out << "Games: " << plan.games.size() << ", weeks: " << plan.weekCount()
        << ", already posted: " << plan.alreadyPosted() << ", not played yet: " << plan.notPlayed
        << ", of other seasons: " << plan.otherSeasons << ".\n";
}

void printWithoutLine(QTextStream &out, const QVector<BoxScoreFile::FileGame> &games)
{
    if (games.isEmpty())
        return;
    out << "Without a line, so without a spread answer (\"Change Spread Answer…\" under "
           "\"Posted Games…\"):\n";
    for (const BoxScoreFile::FileGame &game : games)
        out << "  " << BoxScoreFile::describe(game) << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvaro98-post"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Posts the box scores of a CSV file into a Kelvaro 98 season, or writes "
                       "every posted game to one."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The season folder."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The box score file to post."));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("Check the file and say what would be posted."));
    const QCommandLineOption exportTo(QStringLiteral("export"),
                                      QStringLiteral("Write every posted game to FILE."),
                                      QStringLiteral("FILE"));
    parser.addOption(dryRun);
    parser.addOption(exportTo);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = parser.positionalArguments();
    const bool exporting = parser.isSet(exportTo);
    if (arguments.size() != (exporting ? 1 : 2) || (exporting && parser.isSet(dryRun))) {
        err << "Usage: kelvaro98-post DIR FILE [--dry-run]\n"
               "       kelvaro98-post DIR --export FILE\n";
        return 2;
    }
    const QString folder = QDir::current().absoluteFilePath(arguments.at(0));
    const QString file =
        QDir::current().absoluteFilePath(exporting ? parser.value(exportTo) : arguments.at(1));
    const bool writes = !exporting && !parser.isSet(dryRun);
    std::optional<BoxScoreFile::Plan> plan;
    try {
        // Nothing else posts into the season while this does.
        std::optional<SeasonLock> lock;
        if (writes) {
            lock.emplace(folder);
            SeasonBackup::finishInterrupted(*lock);
        } else {
            SeasonBackup::settle(folder);
        }
        const LeagueDatabase db(
            {QStringLiteral("Schedule"), QStringLiteral("teaminfo"), QStringLiteral("scores"),
             QStringLiteral("boxscores"), QStringLiteral("lines")},
            writes ? LeagueDatabase::Mode::ReadWrite : LeagueDatabase::Mode::ReadOnly,
            LeagueDatabase::pathIn(folder));
        if (exporting) {
            BoxScoreFile::writeFile(db, file);
            out << "Every posted game was written to " << file << ".\n";
            return 0;
        }
        try {
            plan = BoxScoreFile::readFile(db, file);
        } catch (const KelvaroError &error) {
            err << error.message() << "\nNothing was posted.\n";
            return 1;
        }
        printPlan(out, *plan);
        if (!writes) {
            for (const BoxScoreFile::FileGame &game : plan->games)
                out << BoxScoreFile::describe(game) << ": "
                    << (game.posted   ? "already posted"
                        : game.answer ? "to post"
                                      : "to post, no line")
                    << '\n';
            printWithoutLine(out, plan->withoutLine());
            return 0;
        }
        const BoxScoreFile::Outcome outcome = BoxScoreFile::post(
            db, *plan, [&out](const BoxScoreFile::FileGame &game, const QString &what) {
                out << BoxScoreFile::describe(game) << ": " << what << '\n';
                out.flush();
            });
        for (const QString &backup : outcome.backups)
            out << backup << '\n';
        if (!outcome.fileFailure.isEmpty())
            out << outcome.fileFailure << '\n';
        out << outcome.posted << " games posted, " << outcome.passedOver
            << " passed over; the next game to key is game " << outcome.cursor.game << " of week "
            << outcome.cursor.week << ".\n";
        printWithoutLine(out, outcome.withoutLine);
    } catch (const KelvaroError &error) {
        err << error.message() << '\n';
        return 2;
    }
    return 0;
}
