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
    void shippedLeagues_data();
    void shippedLeagues();
    void leagueErrors_data();
    void leagueErrors();
    void leagueLineEnds_data();
    void leagueLineEnds();
    void refusesToOverwrite_data();
    void refusesToOverwrite();
    void emptyWeatherAddress();
    void failureLeavesNoFolder();
    void emptyFolderNameIsRefused();
    void twoRunsAtOnce();
    void toolCreatesASeason();
};

void tst_NewSeason::shippedLeagues_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<QStringList>("teams"); // that only this era has
    QTest::newRow("1999") << 1999 << "leagues/1999-2001.csv" << 6
                          << QStringList{"St. Louis", "Oakland", "San Diego"};
    QTest::newRow("2001") << 2001 << "leagues/1999-2001.csv" << 6
                          << QStringList{"St. Louis", "Oakland", "San Diego"};
    QTest::newRow("2002") << 2002 << "leagues/2002-2015.csv" << 8
                          << QStringList{"Houston", "St. Louis", "San Diego"};
    QTest::newRow("2016") << 2016 << "leagues/2016.csv" << 8
                          << QStringList{"LA Rams", "San Diego", "Oakland"};
    QTest::newRow("2017") << 2017 << "leagues/2017-2019.csv" << 8
                          << QStringList{"LA Rams", "LA Chargers", "Oakland"};
    QTest::newRow("2020") << 2020 << "leagues/2020-today.csv" << 8
                          << QStringList{"LA Rams", "LA Chargers", "Las Vegas"};
    QTest::newRow("2026") << 2026 << "leagues/2020-today.csv" << 8
                          << QStringList{"Las Vegas", "NY Jets"};
}

// The league of each era: its teams in their divisions, each with a home field and a weather page.
void tst_NewSeason::shippedLeagues()
{
    QFETCH(int, season);
    QFETCH(QString, file);
    QFETCH(int, divisions);
    QFETCH(QStringList, teams);
    QCOMPARE(League::shippedLeagueFile(season), file);
    const QVector<League::Team> league = League::readLeagueFile(ShippedData::path(file));
    QCOMPARE(league.size(), divisions == 6 ? 31 : 32);
    QMap<QString, int> perDivision;
    QStringList names;
    for (const League::Team &team : league) {
        ++perDivision[team.division];
        names << team.name;
        QVERIFY(team.weatherUrl.startsWith(
            QLatin1String("https://forecast.weather.gov/zipcity.php?inputstring=")));
    }
    QCOMPARE(perDivision.size(), divisions);
    if (divisions == 8)
        QCOMPARE(perDivision.values(), QList<int>(8, 4));
    for (const QString &team : teams)
        QVERIFY2(names.contains(team), qPrintable(team));
    // Without a season, today's teams.
    QCOMPARE(League::shippedLeagueFile(), QStringLiteral("leagues/2020-today.csv"));
    QVERIFY_THROWS_EXCEPTION(KelvaroError, League::shippedLeagueFile(1998));
}

void tst_NewSeason::leagueErrors_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    const QByteArray header = "teamname,abbr,division,fieldtype,weatherurl\n";
    const QByteArray a = "Miami,MIA,AFC East,Grass,https://w/m\n";
    QTest::newRow("unknown division")
        << header + a + "Boston,BOS,AFC Northeast,Grass,u\n"
        << QStringLiteral("line 3: \"AFC Northeast\" is not a division");
    QTest::newRow("field type") << header + a + "Boston,BOS,AFC East,Dome,u\n"
                                << QStringLiteral("line 3: the field type \"Dome\"");
    QTest::newRow("empty name") << header + a + ",BOS,AFC East,Grass,u\n"
                                << QStringLiteral("line 3: the team name is empty");
    QTest::newRow("duplicate") << header + a + "Miami,MI2,AFC East,Grass,u\n"
                               << QStringLiteral("line 3: the team \"Miami\" is listed twice");
    QTest::newRow("No Game") << header + a + "No Game,NG,AFC East,Grass,u\n"
                             << QStringLiteral("line 3: \"No Game\" cannot be a team name");
    QTest::newRow("too long")
        << header + a + QByteArray(31, 'x') + ",XX,AFC East,Grass,u\n"
        << QStringLiteral(
               "line 3: the team name \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" is longer than 30");
    QTest::newRow("missing column")
        << QByteArray("teamname,abbr,division,weatherurl\n") + "Miami,MIA,AFC East,u\n"
        << QStringLiteral("line 1: the header has no column \"fieldtype\"");
    QTest::newRow("short line") << header + a + "Boston,BOS,AFC East\n"
                                << QStringLiteral("line 3: 3 columns where the header has 5");
    QTest::newRow("table name") << header + a + "Schedule,SCH,AFC East,Grass,u\n"
                                << QStringLiteral("line 3: \"Schedule\" is the name of a table");
    QTest::newRow("index name") << header + a + "TeamURL_TeamName,TT,AFC East,Grass,u\n"
                                << QStringLiteral(
                                       "line 3: \"TeamURL_TeamName\" is the name of a table");
    QTest::newRow("lines table") << header + a + "Lines,LIN,AFC East,Grass,u\n"
                                 << QStringLiteral("line 3: \"Lines\" is the name of a table");
    QTest::newRow("ledger index") << header + a + "boxscores_slot,BS,AFC East,Grass,u\n"
                                  << QStringLiteral(
                                         "line 3: \"boxscores_slot\" is the name of a table");
    QTest::newRow("one team") << header + a << QStringLiteral("at least two teams");
    QTest::newRow("not UTF-8") << header + a + "B\xe9ziers,BEZ,AFC East,Grass,\n"
                               << QStringLiteral("line 3: the text is not UTF-8");
    QTest::newRow("control character")
        << header + a + "Bos\x1bton,BOS,AFC East,Grass,\n"
        << QStringLiteral("line 3: the team name \"Bos\x1bton\" holds a control character");
    QTest::newRow("direction override")
        << header + a + "Bos\xe2\x80\xaeton,BOS,AFC East,Grass,\n"
        << QStringLiteral("line 3: the team name \"Bos\u202Eton\" holds an invisible character "
                          "(U+202E)");
    QTest::newRow("zero-width space") << header + a + "Miami\xe2\x80\x8b,MI2,AFC East,Grass,\n"
                                      << QStringLiteral("holds an invisible character (U+200B)");
    QTest::newRow("line separator") << header + a + "Bos\xe2\x80\xa8ton,BOS,AFC East,Grass,\n"
                                    << QStringLiteral("holds an invisible character (U+2028)");
    QTest::newRow("abbreviation in another case")
        << header + a + "Boston,mia,AFC East,Grass,\n"
        << QStringLiteral("line 3: the abbreviation \"mia\" differs from \"MIA\" only in case");
    QTest::newRow("abbreviation with a control character")
        << header + a + "Boston,BO\aS,AFC East,Grass,\n"
        << QStringLiteral("line 3: the abbreviation \"BO\aS\" holds a control character (U+0007)");
    QTest::newRow("abbreviation with a direction override")
        << header + a +
               "Boston,\xe2\x80\xae"
               "AIM,AFC East,Grass,\n"
        << QStringLiteral("holds an invisible character (U+202E)");
    QTest::newRow("abbreviation too long") << header + a + "Boston,BOSTON,AFC East,Grass,\n"
                                           << QStringLiteral("line 3: the abbreviation \"BOSTON\" "
                                                             "is longer than 5 characters");
    QTest::newRow("column twice")
        << QByteArray("teamname,abbr,division,fieldtype,weatherurl,abbr\n") + a
        << QStringLiteral("line 1: the header names the column \"abbr\" twice");
    QTest::newRow("script address")
        << header + a + "Boston,BOS,AFC East,Grass,javascript:alert(1)\n"
        << QStringLiteral(
               "line 3: the weather address \"javascript:alert(1)\" of \"Boston\" is not an http");
    QTest::newRow("file address") << header + a + "Boston,BOS,AFC East,Grass,file:///etc/passwd\n"
                                  << QStringLiteral("is not an http or https address");
    QTest::newRow("address without host") << header + a + "Boston,BOS,AFC East,Grass,https://\n"
                                          << QStringLiteral("is not an http or https address");
    QTest::newRow("long cell quoted short")
        << header + a + "Boston,BOS," + QByteArray(5000, 'z') + ",Grass,\n"
        << QStringLiteral("line 3: \"%1\u2026\" is not a division")
               .arg(QString(60, QLatin1Char('z')));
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
        QVERIFY2(e.message().size() < 300, qPrintable(e.message()));
    }
}

void tst_NewSeason::leagueLineEnds_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR alone") << QByteArray("\r");
}

void tst_NewSeason::leagueLineEnds()
{
    QFETCH(QByteArray, end);
    const QByteArray csv = "teamname,abbr,division,fieldtype,weatherurl" + end +
                           "Miami,MIA,AFC East,Grass," + end + "Boston,BOS,AFC East,Turf," + end;
    const auto teams = League::parseLeague(csv, QStringLiteral("league.csv"));
    QCOMPARE(teams.size(), 2);
    QCOMPARE(teams.last().name, QStringLiteral("Boston"));
    QCOMPARE(teams.last().weatherUrl, QString());
    try {
        League::parseLeague(csv + "Boston,BO2,AFC East,Turf," + end, QStringLiteral("league.csv"));
        QFAIL("a team twice should be refused");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(QLatin1String("line 4:")), qPrintable(e.message()));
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
    const auto teams =
        League::parseLeague("teamname,abbr,division,fieldtype,weatherurl\n"
                            "Miami,MIA,AFC East,Grass,\nBoston,BOS,AFC East,Grass,\n",
                            QStringLiteral("league.csv"));
    NewSeason::create(dir.path(), teams, QString());
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly,
                            QDir(dir.path()).filePath(QStringLiteral("kv98.mdb")));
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
    QVERIFY_THROWS_EXCEPTION(
        KelvaroError, NewSeason::create(target, teams, QString(), [](const LeagueDatabase &) {
            throw KelvaroError(QStringLiteral("the schedule was refused"));
        }));
    QVERIFY(!QFileInfo::exists(target));
}

void tst_NewSeason::emptyFolderNameIsRefused()
{
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(ShippedData::path(QStringLiteral("kelvaro98-newseason")), {QString()});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("The name of the season folder is empty"));
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Both runs want the same folder that does not exist yet: exactly one makes the season.
void tst_NewSeason::twoRunsAtOnce()
{
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath(QStringLiteral("1999"));
    const QString tool = ShippedData::path(QStringLiteral("kelvaro98-newseason"));
    QProcess first, second;
    first.start(tool, {target});
    second.start(tool, {target});
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(first.exitCode() + second.exitCode(), 1);
    QProcess &loser = first.exitCode() ? first : second;
    const QByteArray said = loser.readAllStandardError();
    QVERIFY2(said.contains("is being created by another run, or already holds a season") ||
                 said.contains("nothing was overwritten"),
             said.constData());
    const LeagueDatabase db({QStringLiteral("teaminfo")}, LeagueDatabase::Mode::ReadOnly,
                            QDir(target).filePath(QStringLiteral("kv98.mdb")));
    QCOMPARE(QDir(target).entryList({QStringLiteral("kv98.mdb.new*")}, QDir::Files), QStringList());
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
    QVERIFY(process.readAllStandardOutput().contains("with 32 teams.")); // today's league
    QVERIFY(QFile::exists(QDir(target).filePath(QStringLiteral("kv98.mdb"))));
    QCOMPARE(SeasonProgress::read(target), (SeasonCursor{1, 1}));
    const QStringList shipped =
        QDir(ShippedData::path(QStringLiteral("reports"))).entryList({QStringLiteral("*.rpt")});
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
    bad.write("teamname,abbr,division,fieldtype,weatherurl\nA,A,AFC East,Grass,\nB,B,AFC "
              "Nowhere,Grass,\n");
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
