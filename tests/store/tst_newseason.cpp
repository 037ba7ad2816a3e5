#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/NewSeason.h"
#include "store/SeasonProgress.h"
#include "store/ShippedData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class tst_NewSeason : public QObject
{
    Q_OBJECT
private slots:
    void defaultLeague();
    void leagueErrors_data();
    void leagueErrors();
    void refusesToOverwrite_data();
    void refusesToOverwrite();
    void emptyWeatherAddress();
    void failureLeavesNoFolder();
    void toolCreatesASeason();
};

void tst_NewSeason::defaultLeague()
{
    const QVector<League::Team> teams =
        League::readLeagueFile(ShippedData::path(League::shippedLeagueFile(1999)));
    QCOMPARE(teams.size(), 31);
    int turf = 0;
    QMap<QString, int> perDivision;
    for (const League::Team &team : teams) {
        turf += team.fieldType == QLatin1String("Turf");
        ++perDivision[team.division];
        QVERIFY(team.weatherUrl.startsWith(QLatin1String("https://forecast.weather.gov/zipcity.php?inputstring=")));
    }
    QCOMPARE(turf, 14);
    QCOMPARE(perDivision.value(QStringLiteral("AFC Central")), 6);
    QCOMPARE(perDivision.size(), 6);
}

void tst_NewSeason::leagueErrors_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    const QByteArray header = "teamname,abbr,division,fieldtype,weatherurl\n";
    const QByteArray a = "Miami,MIA,AFC East,Grass,https://w/m\n";
    QTest::newRow("unknown division") << header + a + "Boston,BOS,AFC Northeast,Grass,u\n"
                                      << QStringLiteral("line 3: \"AFC Northeast\" is not a division");
    QTest::newRow("field type") << header + a + "Boston,BOS,AFC East,Dome,u\n"
                                << QStringLiteral("line 3: the field type \"Dome\"");
    QTest::newRow("empty name") << header + a + ",BOS,AFC East,Grass,u\n"
                                << QStringLiteral("line 3: the team name is empty");
    QTest::newRow("duplicate") << header + a + "Miami,MI2,AFC East,Grass,u\n"
                               << QStringLiteral("line 3: the team \"Miami\" is listed twice");
    QTest::newRow("No Game") << header + a + "No Game,NG,AFC East,Grass,u\n"
                             << QStringLiteral("line 3: \"No Game\" cannot be a team name");
    QTest::newRow("too long") << header + a + QByteArray(31, 'x') + ",XX,AFC East,Grass,u\n"
                              << QStringLiteral("line 3: the team name \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" is longer than 30");
    QTest::newRow("missing column") << QByteArray("teamname,abbr,division,weatherurl\n") + "Miami,MIA,AFC East,u\n"
                                    << QStringLiteral("line 1: the header has no column \"fieldtype\"");
    QTest::newRow("short line") << header + a + "Boston,BOS,AFC East\n"
                                << QStringLiteral("line 3: 3 columns where the header has 5");
    QTest::newRow("table name") << header + a + "Schedule,SCH,AFC East,Grass,u\n"
                                << QStringLiteral("line 3: \"Schedule\" is the name of a table");
    QTest::newRow("index name") << header + a + "TeamURL_TeamName,TT,AFC East,Grass,u\n"
                                << QStringLiteral("line 3: \"TeamURL_TeamName\" is the name of a table");
    QTest::newRow("one team") << header + a << QStringLiteral("at least two teams");
}

void tst_NewSeason::leagueErrors()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    try {
        League::parseLeague(csv, QStringLiteral("league.csv"));
        QFAIL("the league should be refused");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QVERIFY(e.message().startsWith(QLatin1String("league.csv, line ")));
    }
}

void tst_NewSeason::refusesToOverwrite_data()
{
    QTest::addColumn<QString>("existing");
    QTest::newRow("database") << QStringLiteral("kv98.mdb");
    QTest::newRow("progress file") << QStringLiteral("GTL.kv");
}

void tst_NewSeason::refusesToOverwrite()
{
    QFETCH(QString, existing);
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(existing));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    const auto teams = League::readLeagueFile(ShippedData::path(League::shippedLeagueFile(1999)));
    QVERIFY_THROWS_EXCEPTION(KelvaroError, NewSeason::create(dir.path(), teams, QString()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// An empty cell of the league file is an empty address, as the address editor stores one.
void tst_NewSeason::emptyWeatherAddress()
{
    QTemporaryDir dir;
    const auto teams = League::parseLeague("teamname,abbr,division,fieldtype,weatherurl\n"
                                           "Miami,MIA,AFC East,Grass,\nBoston,BOS,AFC East,Grass,u\n",
                                           QStringLiteral("league.csv"));
    NewSeason::create(dir.path(), teams, QString());
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, QDir(dir.path()).filePath(QStringLiteral("kv98.mdb")));
    QSqlQuery q = db.prepare(QStringLiteral("SELECT URL FROM TeamURL WHERE TeamName = 'Miami'"));
    LeagueDatabase::exec(q, QStringLiteral("reading the address"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString());
    QVERIFY(!q.value(0).isNull());
}

void tst_NewSeason::failureLeavesNoFolder()
{
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath(QStringLiteral("1999"));
    const auto teams = League::readLeagueFile(ShippedData::path(League::shippedLeagueFile(1999)));
    QVERIFY_THROWS_EXCEPTION(KelvaroError, NewSeason::create(target, teams, QString(), [](const LeagueDatabase &) {
        throw KelvaroError(QStringLiteral("the schedule was refused"));
    }));
    QVERIFY(!QFileInfo::exists(target));
}

void tst_NewSeason::toolCreatesASeason()
{
    QTemporaryDir dir;
    const QString tool = ShippedData::path(QStringLiteral("kelvaro98-newseason"));
    const QString target = QDir(dir.path()).filePath(QStringLiteral("1999"));
    QProcess process;
    process.start(tool, {target});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QFile::exists(QDir(target).filePath(QStringLiteral("kv98.mdb"))));
    QCOMPARE(SeasonProgress::read(QDir(target).filePath(QStringLiteral("GTL.kv"))), (SeasonCursor{1, 1}));
    const QStringList shipped = QDir(ShippedData::path(QStringLiteral("reports"))).entryList({QStringLiteral("*.rpt")});
    QCOMPARE(QDir(target).entryList({QStringLiteral("*.rpt")}), shipped);
    LeagueDatabase db({QStringLiteral("teaminfo")}, LeagueDatabase::Mode::ReadOnly,
                      QDir(target).filePath(QStringLiteral("kv98.mdb")));

    // A second run into the same folder is refused and leaves it alone.
    process.start(tool, {target});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("nothing was overwritten"));

    // A bad league file writes nothing at all.
    const QString badLeague = QDir(dir.path()).filePath(QStringLiteral("bad.csv"));
    QFile bad(badLeague);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("teamname,abbr,division,fieldtype,weatherurl\nA,A,AFC East,Grass,u\nB,B,AFC Nowhere,Grass,u\n");
    bad.close();
    const QString other = QDir(dir.path()).filePath(QStringLiteral("other"));
    process.start(tool, {other, QStringLiteral("--league"), badLeague});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("line 3"));
    QVERIFY(!QDir(other).exists(QStringLiteral("kv98.mdb")));
}

QTEST_GUILESS_MAIN(tst_NewSeason)
#include "tst_newseason.moc"
