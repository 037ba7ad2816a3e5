// kelvaro98-newseason DIR [--league FILE]: creates a season folder ready for the first week.
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/NewSeason.h"
#include "store/ShippedData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvaro98-newseason"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a Kelvaro 98 season folder: kv98.mdb, GTL.kv and the report files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The season folder to create."));
    const QCommandLineOption leagueOption(
        QStringLiteral("league"), QStringLiteral("League file (default: the shipped league.csv)."),
        QStringLiteral("FILE"));
    parser.addOption(leagueOption);
    parser.process(app);

    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1) {
        err << "Usage: kelvaro98-newseason DIR [--league FILE]\n";
        return 2;
    }
    const QString dir = parser.positionalArguments().constFirst();
    const QString leagueFile = parser.isSet(leagueOption)
        ? parser.value(leagueOption)
        : ShippedData::path(QStringLiteral("league.csv"));
    try {
        const QVector<League::Team> teams = League::readLeagueFile(leagueFile);
        NewSeason::create(dir, teams, ShippedData::path(QStringLiteral("reports")));
        QTextStream(stdout) << "Created the season in " << QDir(dir).absolutePath() << " with "
                            << teams.size() << " teams.\n";
    } catch (const KelvaroError &e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}
