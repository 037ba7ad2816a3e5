// kelvaro98-verify [--repair] [DIR]: computes the season's totals again from its box scores and
// lists every difference. Exit 0 when all agree (or all were repaired), 1 when some differ, 2
// when the season cannot be read.
#include "entry/SeasonVerification.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvaro98-verify"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Verifies a Kelvaro 98 season against the box scores it keeps of every posted game."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        QStringLiteral("The season folder (default: the current directory)."));
    const QCommandLineOption repair(
        QStringLiteral("repair"),
        QStringLiteral("Rewrite what differs from the box scores, after a copy in backups/."));
    parser.addOption(repair);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        err << "Usage: kelvaro98-verify [--repair] [DIR]\n";
        return 2;
    }
    const QString folder = QDir::current().absoluteFilePath(
        folders.isEmpty() ? QStringLiteral(".") : folders.constFirst());
    SeasonVerification::Findings findings;
    try {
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
        out << findings.gamesWithoutBox
            << " games were posted before box scores were kept; for their teams only what the "
               "scores tell is checked.\n";
    for (const QString &answer : std::as_const(findings.answersAgainstLines))
        out << "The spread answer disagrees with the line: " << answer << '\n';
    for (const SeasonVerification::Difference &d : findings.differences)
        out << SeasonVerification::describe(d).join(QLatin1Char('\t')) << '\n';
    if (findings.differences.isEmpty()) {
        out << "The season agrees with its box scores.\n";
        return 0;
    }
    if (parser.isSet(repair)) {
        out << findings.differences.size() << " differences were repaired; the season as it was "
            << "is kept as backups/" << SeasonVerification::RepairBackupName << ".\n";
        return 0;
    }
    out << findings.differences.size()
        << " differences (team, field, stored, from the box scores).\n";
    return 1;
}
