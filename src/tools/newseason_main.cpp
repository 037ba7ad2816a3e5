// kelvaro98-newseason DIR [--league FILE] [--schedule FILE [--season YEAR]]: creates a season
// folder ready for the first week, its schedule optionally taken from an nflverse games.csv.
#include "reports/SeasonPrior.h"
#include "schedule/ScheduleImport.h"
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
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("The season folder to create."));
    const QCommandLineOption leagueOption(
        QStringLiteral("league"),
        QStringLiteral("League file (default: the shipped league of the schedule's season, or of "
                       "today without a schedule)."),
        QStringLiteral("FILE"));
    parser.addOption(leagueOption);
    const QCommandLineOption scheduleOption(
        QStringLiteral("schedule"),
        QStringLiteral(
            "Schedule file in the nflverse games.csv layout, team codes as in the league file."),
        QStringLiteral("FILE"));
    parser.addOption(scheduleOption);
    const QCommandLineOption seasonOption(
        QStringLiteral("season"),
        QStringLiteral("The season of the schedule file to take (default: its only season); a "
                       "file of several seasons, such as the whole nflverse games.csv, needs it."),
        QStringLiteral("YEAR"));
    parser.addOption(seasonOption);
    parser.process(app);

    QTextStream err(stderr);
    std::optional<int> season;
    bool seasonOk = true;
    if (parser.isSet(seasonOption))
        season = parser.value(seasonOption).toInt(&seasonOk);
    if (parser.positionalArguments().size() != 1 || !seasonOk ||
        (season && !parser.isSet(scheduleOption))) {
        err << "Usage: kelvaro98-newseason DIR [--league FILE] [--schedule FILE [--season YEAR]]\n";
        return 2;
    }
    // Paths given are taken from the current directory, once; an empty one stays empty.
    const QDir here = QDir::current();
    const auto absolute = [&here](const QString &path) {
        return path.isEmpty() ? path : here.absoluteFilePath(path);
    };
    const QString dir = absolute(parser.positionalArguments().constFirst());
    const QString leagueFile = absolute(parser.value(leagueOption));
    const QString scheduleFile = absolute(parser.value(scheduleOption));
    try {
        // Read before anything is created, so that a refused file leaves nothing behind.
        ScheduleImport::Season imported{};
        const bool scheduled = parser.isSet(scheduleOption);
        // The season before, when the same file holds it, gives each team its prior rating.
        QVector<SeasonPrior::Entry> prior;
        if (scheduled) {
            imported = ScheduleImport::readSeason(scheduleFile, season, leagueFile);
            prior = SeasonPrior::fromScheduleFile(scheduleFile, imported.teams, imported.year - 1);
        } else
            imported.teams = League::readLeagueFile(
                leagueFile.isEmpty() ? ShippedData::path(League::shippedLeagueFile()) : leagueFile);
        NewSeason::create(dir, imported.teams, ShippedData::path(QStringLiteral("reports")),
                          [&](const LeagueDatabase &db) {
                              ScheduleImport::store(db, imported);
                              SeasonPrior::write(db, prior);
                          });
        QTextStream out(stdout);
        out << "Created the season";
        if (scheduled)
            out << ' ' << imported.year;
        out << " in " << QDir::cleanPath(dir) << " with " << imported.teams.size() << " teams";
        if (!imported.weeks.isEmpty())
            out << " and a schedule of " << imported.weeks.size() << " weeks";
        out << ".\n";
        if (!prior.isEmpty())
            out << "Each team's rating starts from its " << imported.year - 1
                << " season in the same file, kept at " << qRound(Ratings::PriorKept * 100)
                << "%.\n";
    } catch (const KelvaroError &e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}
