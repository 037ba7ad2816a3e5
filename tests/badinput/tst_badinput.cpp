#include "support/EntryFormTyping.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "reports/ReportCatalogue.h"
#include "schedule/ui/Schedule_input.h"
#include "store/KelvaroError.h"
#include "store/SeasonLock.h"
#include "store/SeasonProgress.h"
#include "web/ui/URL_Manager.h"
#include "web/ui/Weather_frm.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTest>

// Bad input across the program, each given the way a user or a file gives it: it must be refused
// with a message that says what is wrong, and nothing in the season folder may change.
class tst_BadInput : public QObject
{
    Q_OBJECT
public:
    // Where the bad input goes.
    enum Apply {
        Box,          // a box of Statistics_Entry (target: the box), then "&Save"
        ScheduleBox,  // a team box of Schedule_input (target: "game side"), then "Save"
        CursorFile,   // GTL.kv holds the input (null: no file), then "Enter Statistics"
        LeagueFile,   // kelvaro98-newseason --league
        ScheduleFile, // kelvaro98-newseason --schedule, the shipped league
        ReportFile,   // the report file named by target holds the input (null: none), picked
        LineAddress,  // URL_Manager's lines address, then "Update"
        TeamAddress,  // URL_Manager's first team's weather address, then "Update"
        StoredLine,   // the stored lines address, then "Check Lines"
        WeatherTeam,  // the team typed in Weather_frm, then "GO!"
        Setting,      // the setting named by target, then the maker's site entry
        Database,     // kv98.mdb made as the input says, then the command named by target
    };
    Q_ENUM(Apply)

private slots:
    void init();
    void cleanup();
    void refused_data();
    void refused();

private:
    void place(Apply apply, const QString &target, const QByteArray &input);
    void act(Apply apply, const QString &target, const QByteArray &input);
    void makeDatabase(const QByteArray &recipe);
    void trigger(const QString &command);
    void postBoxScore(const QString &box, const QString &text);
    void runNewSeason(const QStringList &arguments);
    QString inputFile(const QByteArray &bytes);
    QStringList said() const;

    std::unique_ptr<TestSeason> m_season;
    std::unique_ptr<QTemporaryDir> m_elsewhere; // input files, and the folder of a made database
    QString m_folder;                           // the season folder the row works in
    QPointer<Main_frm> m_frame;
    WindowTest::MessageCatcher m_messages;
    QStringList m_toolSaid; // what the new season tool wrote
};

namespace {

// Every row of every table, read through SQLite so that the write-ahead log counts; the file's
// bytes when it cannot be read as a season.
QByteArray databaseState(const QString &path)
{
    try {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, path);
        QByteArray state;
        QSqlQuery tables =
            db.prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
        LeagueDatabase::exec(tables, QStringLiteral("listing the tables"));
        while (tables.next()) {
            state += tables.value(2).toString().toUtf8() + '\n';
            if (tables.value(0).toString() != QLatin1String("table"))
                continue;
            QSqlQuery rows =
                db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                               .arg(LeagueDatabase::quoteIdentifier(tables.value(1).toString())));
            LeagueDatabase::exec(rows, QStringLiteral("reading a table"));
            while (rows.next()) {
                for (int i = 0; i < rows.record().count(); ++i)
                    state += rows.value(i).toString().toUtf8() + '|';
                state += '\n';
            }
        }
        return state;
    } catch (const KelvaroError &) {
        return "not a season: " + TestFiles::read(path);
    }
}

// The names and contents of everything in the folder; the database's companion files are read
// through the database itself.
QByteArray folderState(const QString &folder)
{
    const QDir dir(folder);
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << dir.relativeFilePath(it.next());
    paths.sort();
    QByteArray state;
    for (const QString &name : std::as_const(paths)) {
        // The running program's lock is no part of the season.
        if (name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")) ||
            name.endsWith(QLatin1String("-journal")) || name == QLatin1String(SeasonLock::FileName))
            continue;
        state += "== " + name.toUtf8() + '\n';
        if (name == QLatin1String(LeagueDatabase::FileName))
            state += databaseState(dir.filePath(name));
        else if (QFileInfo(dir.filePath(name)).isFile())
            state += TestFiles::read(dir.filePath(name));
    }
    return state;
}

// The folder and the user's settings, but for the list of seasons opened, which opening adds to.
QByteArray seasonState(const QString &folder)
{
    QByteArray state = folderState(folder);
    const QSettings settings;
    for (const QString &key : settings.allKeys()) {
        if (!key.startsWith(QLatin1String("Seasons/")))
            state +=
                "setting " + key.toUtf8() + '=' + settings.value(key).toString().toUtf8() + '\n';
    }
    return state;
}

const QString MakerSiteKey = QStringLiteral("Web/MakerSiteAddress");

} // namespace

void tst_BadInput::init()
{
    m_messages.start(false); // every question is answered No
    m_toolSaid.clear();
    m_season = std::make_unique<TestSeason>();
    m_season->setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    m_season->setGame(1, 2, QStringLiteral("Green Bay"), QStringLiteral("St. Louis"));
    m_elsewhere = std::make_unique<QTemporaryDir>();
    m_folder = m_season->path();
}

void tst_BadInput::cleanup()
{
    WindowTest::closeEverything();
    m_frame = nullptr;
    QSettings().remove(MakerSiteKey);
    m_season.reset();
    m_elsewhere.reset();
}

void tst_BadInput::refused_data()
{
    QTest::addColumn<Apply>("apply");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("words"); // all in one message

    // The boxes of a box score; the others hold a valid game.
    QTest::newRow("box: score left blank")
        << Box << "AwayScore" << QByteArray() << QStringList{"blank entry"};
    QTest::newRow("box: letters") << Box << "AwayFirstDowns" << QByteArray("ab")
                                  << QStringList{"First Downs (Buffalo)",
                                                 "\"ab\" is not a whole number"};
    QTest::newRow("box: fraction") << Box << "HomeRushes" << QByteArray("2.5")
                                   << QStringList{"Rushes-Yards (Miami)", "not a whole number"};
    QTest::newRow("box: only a space")
        << Box << "AwayPenaltyYards" << QByteArray(" ")
        << QStringList{"Penalties-Yards (Buffalo)", "not a whole number"};
    QTest::newRow("box: negative count") << Box << "AwayPunts" << QByteArray("-1")
                                         << QStringList{"Punts (Buffalo)", "cannot be below 0"};
    QTest::newRow("box: past 16 bits") << Box << "HomeRushesYards" << QByteArray("40000")
                                       << QStringList{"\"40000\" is out of range"};
    QTest::newRow("box: time untouched")
        << Box << "MaskEdBox1" << QByteArray() << QStringList{"blank entry"};
    QTest::newRow("box: time half typed") << Box << "MaskEdBox1" << QByteArray("12")
                                          << QStringList{"Time of Possession (Buffalo)", "(mm:ss)"};
    QTest::newRow("box: 75 minutes") << Box << "MaskEdBox2" << QByteArray("7500")
                                     << QStringList{"\"75:00\" has more than 59 minutes"};
    QTest::newRow("box: slip declined")
        << Box << "AwayComp" << QByteArray("40")
        << QStringList{"40 completions in 31 attempts", "Post anyway?"};

    // The team boxes of a schedule week (game 1 is Buffalo at Miami).
    QTest::newRow("schedule box: not a team")
        << ScheduleBox << "1 away" << QByteArray("Buffalo Bills")
        << QStringList{"\"Buffalo Bills\" is not a team", "Nothing was saved"};
    QTest::newRow("schedule box: team twice")
        << ScheduleBox << "3 away" << QByteArray("Miami")
        << QStringList{"\"Miami\" is picked in game 1 and in game 3"};
    QTest::newRow("schedule box: both sides") << ScheduleBox << "1 home" << QByteArray("buffalo")
                                              << QStringList{"as both teams of game 1"};

    // The season progress file.
    QTest::newRow("cursor: missing")
        << CursorFile << "" << QByteArray() << QStringList{"\"GTL.kv\" was not found"};
    QTest::newRow("cursor: empty")
        << CursorFile << "" << QByteArray("") << QStringList{"fewer than two numbers"};
    QTest::newRow("cursor: one number")
        << CursorFile << "" << QByteArray("1\r\n") << QStringList{"fewer than two numbers"};
    QTest::newRow("cursor: words") << CursorFile << "" << QByteArray("one\r\ntwo\r\n")
                                   << QStringList{"\"one\" where a whole number belongs"};
    QTest::newRow("cursor: plus sign") << CursorFile << "" << QByteArray("1\r\n+1\r\n")
                                       << QStringList{"\"+1\" where a whole number belongs"};
    QTest::newRow("cursor: past 16 bits") << CursorFile << "" << QByteArray("70000\r\n1\r\n")
                                          << QStringList{"70000, which is out of range"};
    QTest::newRow("cursor: game 17")
        << CursorFile << "" << QByteArray("1\r\n17\r\n")
        << QStringList{"\"GTL.kv\" names game 17 of week 1", "games 1 to 16"};

    // League files for a new season.
    const QByteArray header = "teamname,abbr,division,fieldtype,weatherurl\n";
    const QByteArray buffalo = "Buffalo,BUF,AFC East,Turf,https://w.example/b\n";
    const QByteArray miami = "Miami,MIA,AFC East,Grass,https://w.example/m\n";
    QTest::newRow("league: empty")
        << LeagueFile << "" << QByteArray("\n\n") << QStringList{"line 1: the file is empty"};
    QTest::newRow("league: no column")
        << LeagueFile << "" << QByteArray("teamname,abbr,division,fieldtype\n")
        << QStringList{"no column \"weatherurl\""};
    QTest::newRow("league: ragged line")
        << LeagueFile << "" << header + buffalo + "Miami,MIA,AFC East\n"
        << QStringList{"line 3", "3 columns where the header has 5"};
    QTest::newRow("league: division")
        << LeagueFile << "" << header + buffalo + "Miami,MIA,AFC Southwest,Grass,\n"
        << QStringList{"line 3", "\"AFC Southwest\" is not a division"};
    QTest::newRow("league: surface")
        << LeagueFile << "" << header + buffalo + "Miami,MIA,AFC East,Sand,\n"
        << QStringList{"\"Sand\" is neither \"Grass\" nor \"Turf\""};
    QTest::newRow("league: team twice")
        << LeagueFile << "" << header + buffalo + miami + "BUFFALO,BU2,AFC East,Turf,\n"
        << QStringList{"line 4", "listed twice"};
    QTest::newRow("league: abbreviation twice")
        << LeagueFile << "" << header + buffalo + "Miami,BUF,AFC East,Grass,\n"
        << QStringList{"abbreviation \"BUF\" is used twice"};
    QTest::newRow("league: No Game")
        << LeagueFile << "" << header + buffalo + "No Game,NG,AFC East,Grass,\n"
        << QStringList{"\"No Game\" cannot be a team name"};
    QTest::newRow("league: table name")
        << LeagueFile << "" << header + buffalo + "Schedule,SCH,AFC East,Grass,\n"
        << QStringList{"\"Schedule\" is the name of a table"};
    QTest::newRow("league: index name")
        << LeagueFile << "" << header + buffalo + "TeamURL_TeamName,TT,AFC East,Grass,\n"
        << QStringList{"line 3", "\"TeamURL_TeamName\" is the name of a table"};
    QTest::newRow("league: one team")
        << LeagueFile << "" << header + buffalo << QStringList{"a league needs at least two teams"};
    QTest::newRow("league: long name")
        << LeagueFile << "" << header + buffalo + QByteArray(31, 'x') + ",X,AFC East,Grass,\n"
        << QStringList{"longer than 30 characters"};

    // Schedule files in the games.csv layout, for the shipped league.
    const QByteArray games = "season,game_type,week,away_team,home_team\n";
    QTest::newRow("schedule: unknown code")
        << ScheduleFile << "" << games + "1999,REG,1,XYZ,BUF\n"
        << QStringList{"line 2", "\"XYZ\" is not an abbreviation"};
    QTest::newRow("schedule: season") << ScheduleFile << "" << games + "next,REG,1,MIA,BUF\n"
                                      << QStringList{"the season \"next\" is not a year"};
    QTest::newRow("schedule: game type")
        << ScheduleFile << "" << games + "1999,PRE,1,MIA,BUF\n"
        << QStringList{"\"PRE\" is neither REG nor a play-off round"};
    QTest::newRow("schedule: week 0") << ScheduleFile << "" << games + "1999,REG,0,MIA,BUF\n"
                                      << QStringList{"the week \"0\" is not a week number"};
    QTest::newRow("schedule: team twice")
        << ScheduleFile << "" << games + "1999,REG,1,MIA,BUF\n1999,REG,1,NE,MIA\n"
        << QStringList{"line 3", "plays twice in week 1"};
    QTest::newRow("schedule: both sides") << ScheduleFile << "" << games + "1999,REG,1,MIA,MIA\n"
                                          << QStringList{"\"MIA\" is both teams of this game"};
    QTest::newRow("schedule: two seasons")
        << ScheduleFile << "" << games + "1999,REG,1,MIA,BUF\n2000,REG,1,MIA,BUF\n"
        << QStringList{"choose the season"};
    QTest::newRow("schedule: week 25") << ScheduleFile << "" << games + "1999,REG,25,MIA,BUF\n"
                                       << QStringList{"falls in week 25"};
    QTest::newRow("schedule: no games")
        << ScheduleFile << "" << games << QStringList{"holds no games"};
    QTest::newRow("schedule: not UTF-8")
        << ScheduleFile << "" << games + "1999,REG,1,MIA,BUF\n1999,REG,2,M\xc0,BUF\n"
        << QStringList{"line 3", "not UTF-8"};
    QTest::newRow("schedule: long code quoted short")
        << ScheduleFile << "" << games + "1999,REG,1," + QByteArray(100000, 'Q') + ",BUF\n"
        << QStringList{"\"" + QString(60, QLatin1Char('Q')) + "\u2026\" is not an abbreviation"};
    QTest::newRow("schedule: column twice")
        << ScheduleFile << ""
        << "week," + games + "1,1999,REG,1,MIA,BUF\n"
        << QStringList{"line 1", "names the column \"week\" twice"};

    // Report definition files, picked from the report list.
    QTest::newRow("report: missing") << ReportFile << "Scores.rpt" << QByteArray()
                                     << QStringList{"\"Scores.rpt\" was not found"};
    QTest::newRow("report: empty")
        << ReportFile << "Power.rpt" << QByteArray("")
        << QStringList{"\"Power.rpt\" cannot be used", "not a report definition"};
    QTest::newRow("report: not JSON")
        << ReportFile << "Rushing.rpt" << QByteArray("{\"columns\": [")
        << QStringList{"\"Rushing.rpt\" cannot be used", "not a report definition"};
    QTest::newRow("report: a list") << ReportFile << "Passing.rpt" << QByteArray("[1, 2]")
                                    << QStringList{"not a report definition"};
    QTest::newRow("report: no columns")
        << ReportFile << "Scores.rpt" << QByteArray("{\"dataSet\": \"ratings\"}")
        << QStringList{"it has no columns"};
    QTest::newRow("report: DELETE")
        << ReportFile << "Scores.rpt"
        << QByteArray("{\"select\": \"DELETE FROM teaminfo\", \"columns\": [{\"field\": \"x\"}]}")
        << QStringList{"not a single SELECT"};
    QTest::newRow("report: two statements")
        << ReportFile << "Scores.rpt"
        << QByteArray("{\"select\": \"SELECT teamname FROM teaminfo; DROP TABLE scores\", "
                      "\"columns\": [{\"field\": \"teamname\"}]}")
        << QStringList{"not a single SELECT"};
    QTest::newRow("report: unknown data set")
        << ReportFile << "Scores.rpt"
        << QByteArray("{\"dataSet\": \"nosuch\", \"columns\": [{\"field\": \"x\"}]}")
        << QStringList{"unknown data set \"nosuch\""};
    QTest::newRow("report: unknown format")
        << ReportFile << "Scores.rpt"
        << QByteArray("{\"select\": \"SELECT teamname FROM teaminfo\", \"columns\": [{\"field\": "
                      "\"teamname\", \"format\": \"roman\"}]}")
        << QStringList{"unknown format \"roman\""};
    QTest::newRow("report: field not in data")
        << ReportFile << "Scores.rpt"
        << QByteArray("{\"select\": \"SELECT teamname FROM teaminfo\", \"columns\": [{\"field\": "
                      "\"abbr\"}]}")
        << QStringList{"\"abbr\", which its data does not have"};
    QTest::newRow("report: SQL error")
        << ReportFile << "Scores.rpt"
        << QByteArray("{\"select\": \"SELECT x FROM nosuch\", \"columns\": [{\"field\": \"x\"}]}")
        << QStringList{"Scores.rpt", "no such table: nosuch"};
    QTest::newRow("report: rows without end")
        << ReportFile << "Scores.rpt"
        << QByteArray("{\"select\": \"SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                      "SELECT x + 1 FROM c) SELECT x FROM c)\", \"columns\": [{\"field\": \"x\"}]}")
        << QStringList{"\"Scores.rpt\" cannot be used", "gives more than 10000 rows"};
    QTest::newRow("report: chart without label")
        << ReportFile << "Power.rpt"
        << QByteArray("{\"dataSet\": \"ratings\", \"columns\": [{\"field\": \"team\"}], \"chart\": "
                      "{\"kind\": \"bar\"}}")
        << QStringList{"the chart needs its label and value fields"};
    QTest::newRow("report: a billion decimals")
        << ReportFile << "Power.rpt"
        << QByteArray("{\"dataSet\": \"ratings\", \"columns\": [{\"field\": \"srs\", \"format\": "
                      "\"decimal\", \"decimals\": 1000000000}]}")
        << QStringList{"\"Power.rpt\" cannot be used", "asks for 1000000000 decimals; use 0 to 6"};

    // Web addresses typed into the address editor, stored, or typed as a team.
    QTest::newRow("address: script")
        << LineAddress << "" << QByteArray("javascript:alert(1)")
        << QStringList{"\"javascript:alert(1)\" is not a web address, so it was not saved"};
    QTest::newRow("address: local file")
        << LineAddress << "" << QByteArray("file:///etc/passwd")
        << QStringList{"is not a web address, so it was not saved"};
    QTest::newRow("address: program") << LineAddress << "" << QByteArray("C:\\Windows\\notepad.exe")
                                      << QStringList{"is not a web address, so it was not saved"};
    QTest::newRow("address: ftp for a team")
        << TeamAddress << "" << QByteArray("ftp://weather.example/")
        << QStringList{"is not a web address, so it was not saved"};
    QTest::newRow("address: no host for a team")
        << TeamAddress << "" << QByteArray("http://")
        << QStringList{"is not a web address, so it was not saved"};
    QTest::newRow("address: stored program")
        << StoredLine << "" << QByteArray("calc.exe")
        << QStringList{"\"calc.exe\" is not a web address", "nothing was opened"};
    QTest::newRow("address: unknown team") << WeatherTeam << "" << QByteArray("Atlantis")
                                           << QStringList{"There is no team named \"Atlantis\""};

    // Settings.
    QTest::newRow("setting: maker's site a program")
        << Setting << MakerSiteKey << QByteArray("notepad.exe")
        << QStringList{"\"notepad.exe\" is not a web address"};
    QTest::newRow("setting: maker's site a script")
        << Setting << MakerSiteKey << QByteArray("javascript:alert(1)")
        << QStringList{"\"javascript:alert(1)\" is not a web address", "nothing was opened"};
    QTest::newRow("setting: maker's site empty")
        << Setting << MakerSiteKey << QByteArray("")
        << QStringList{"is empty; set it in the setting Web/MakerSiteAddress"};

    // Season databases that are not whole seasons; each opened by the command named.
    QTest::newRow("database: text file")
        << Database << "ES" << QByteArray("garbage")
        << QStringList{"kv98.mdb", "or it is damaged: file is not a database"};
    QTest::newRow("database: empty file")
        << Database << "Schedule" << QByteArray("empty")
        << QStringList{"kv98.mdb", "is not a Kelvaro 98 season database"};
    QTest::newRow("database: foreign SQLite")
        << Database << "URLManager" << QByteArray("foreign")
        << QStringList{"kv98.mdb", "is not a Kelvaro 98 season database"};
    QTest::newRow("database: header overwritten")
        << Database << "scores" << QByteArray("header")
        << QStringList{"kv98.mdb", "or it is damaged: file is not a database"};
    QTest::newRow("database: cut short")
        << Database << "scores" << QByteArray("truncated")
        << QStringList{"kv98.mdb", "cannot be read: database disk image is malformed",
                       "the season database is damaged"};
    QTest::newRow("database: no scores table")
        << Database << "ES" << QByteArray("drop scores") << QStringList{"has no table \"scores\""};
    QTest::newRow("database: no Lineurl table")
        << Database << "URLManager" << QByteArray("drop Lineurl")
        << QStringList{"has no table \"Lineurl\""};
    // Told as the season opens, so nothing can be keyed for it.
    QTest::newRow("database: no series table")
        << Database << "" << QByteArray("drop Buffalo") << QStringList{"\"Buffalo\""};
}

void tst_BadInput::refused()
{
    QFETCH(Apply, apply);
    QFETCH(QString, target);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, words);

    place(apply, target, input);
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = seasonState(m_folder);
    m_frame = new Main_frm(m_folder);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    QCoreApplication::processEvents();

    act(apply, target, input);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(20); // windows that close themselves do it queued
    QCoreApplication::processEvents();

    const QStringList messages = said();
    const bool told = std::any_of(messages.cbegin(), messages.cend(), [&](const QString &m) {
        return std::all_of(words.cbegin(), words.cend(),
                           [&](const QString &w) { return m.contains(w); });
    });
    QVERIFY2(told, qPrintable(QStringLiteral("expected %1 in:\n%2")
                                  .arg(words.join(QStringLiteral(" + ")),
                                       messages.join(QStringLiteral("\n--\n")))));
    QVERIFY2(m_frame, "the program went on");
    const QByteArray after = seasonState(m_folder);
    QVERIFY2(after == before,
             QByteArray("something was written:\n" + after.left(4000)).constData());
}

// Puts the input where it is read from, before the season is looked at.
void tst_BadInput::place(Apply apply, const QString &target, const QByteArray &input)
{
    const QString cursor = m_season->filePath(QString::fromLatin1(SeasonProgress::FileName));
    switch (apply) {
    case CursorFile:
        // A season made before its database kept the cursor: the file is all there is.
        m_season->exec(QStringLiteral("DELETE FROM progress"));
        if (input.isNull())
            QVERIFY(QFile::remove(cursor));
        else
            TestFiles::write(cursor, input);
        break;
    case ReportFile:
        if (input.isNull())
            QVERIFY(QFile::remove(m_season->filePath(target)));
        else
            TestFiles::write(m_season->filePath(target), input);
        break;
    case StoredLine:
        m_season->exec(QStringLiteral("UPDATE Lineurl SET LineURL = ?"),
                       {QString::fromUtf8(input)});
        break;
    case Setting:
        QSettings().setValue(target, QString::fromUtf8(input));
        break;
    case Database:
        makeDatabase(input);
        break;
    default:
        break;
    }
}

void tst_BadInput::act(Apply apply, const QString &target, const QByteArray &input)
{
    const QString text = QString::fromUtf8(input);
    switch (apply) {
    case Box:
        postBoxScore(target, text);
        break;
    case ScheduleBox: {
        trigger(QStringLiteral("Schedule"));
        auto *form = Windows::open<Schedule_input>();
        QVERIFY(form);
        const QStringList where = target.split(QLatin1Char(' '));
        const int index = Schedule_input::boxIndex(
            where.at(0).toInt(), where.at(1) == QLatin1String("away") ? ScheduleWeek::Side::Away
                                                                      : ScheduleWeek::Side::Home);
        QComboBox *box = WindowTest::scheduleBox(form, index);
        QVERIFY(box);
        WindowTest::typeInto(box->lineEdit(), text);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("SSCommand3")),
                          Qt::LeftButton);
        break;
    }
    case CursorFile:
        trigger(QStringLiteral("ES"));
        break;
    case LeagueFile:
        runNewSeason({QStringLiteral("--league"), inputFile(input)});
        break;
    case ScheduleFile:
        runNewSeason({QStringLiteral("--schedule"), inputFile(input)});
        break;
    case ReportFile: {
        auto *list = m_frame->findChild<QComboBox *>(QStringLiteral("Combo1"));
        for (int i = 0; i < ReportCatalogue::entries().size(); ++i) {
            if (ReportCatalogue::entries().at(i).fileName == target) {
                list->setCurrentIndex(i);
                emit list->activated(i);
            }
        }
        break;
    }
    case LineAddress:
    case TeamAddress: {
        trigger(QStringLiteral("URLManager"));
        auto *manager = Windows::open<URL_Manager>();
        QVERIFY(manager);
        const bool line = apply == LineAddress;
        if (!line)
            QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("SSCommand4")),
                              Qt::LeftButton);
        WindowTest::typeInto(manager->findChild<QLineEdit *>(line ? QStringLiteral("Text1")
                                                                  : QStringLiteral("Text2")),
                             text);
        QTest::mouseClick(manager->findChild<QPushButton *>(line ? QStringLiteral("SSCommand3")
                                                                 : QStringLiteral("SSCommand1")),
                          Qt::LeftButton);
        break;
    }
    case StoredLine:
        trigger(QStringLiteral("Toolbar1_Button3"));
        break;
    case WeatherTeam: {
        trigger(QStringLiteral("Toolbar1_Button4"));
        auto *weather = Windows::open<Weather_frm>();
        QVERIFY(weather);
        WindowTest::typeInto(
            weather->findChild<QComboBox *>(QStringLiteral("DBCombo1"))->lineEdit(), text);
        QTest::mouseClick(weather->findChild<QPushButton *>(QStringLiteral("SSCommand1")),
                          Qt::LeftButton);
        break;
    }
    case Setting:
        trigger(QStringLiteral("gowww"));
        break;
    case Database:
        if (target == QLatin1String("post"))
            postBoxScore(QString(), QString());
        else if (!target.isEmpty())
            trigger(target);
        break;
    }
}

// A copy of the season in a folder of its own, its database made as `recipe` says.
void tst_BadInput::makeDatabase(const QByteArray &recipe)
{
    m_folder = m_elsewhere->filePath(QStringLiteral("season"));
    QVERIFY(QDir().mkpath(m_folder));
    const QDir from(m_season->path());
    for (const QString &name : from.entryList(QDir::Files)) {
        if (!name.startsWith(QLatin1String(LeagueDatabase::FileName)))
            QVERIFY(QFile::copy(from.filePath(name), QDir(m_folder).filePath(name)));
    }
    const QString path = QDir(m_folder).filePath(QString::fromLatin1(LeagueDatabase::FileName));
    if (recipe == "garbage") {
        TestFiles::write(path, QByteArray("This is not a database.\n").repeated(100));
        return;
    }
    if (recipe == "empty") {
        TestFiles::write(path, QByteArray());
        return;
    }
    if (recipe == "foreign")
        return TestSeason::writeForeignDatabase(path);
    m_season->exec(QStringLiteral("VACUUM INTO ?"), {path});
    if (recipe.startsWith("drop ")) {
        const LeagueDatabase copy({}, LeagueDatabase::Mode::ReadWrite, path);
        copy.run(QStringLiteral("DROP TABLE %1")
                     .arg(LeagueDatabase::quoteIdentifier(QString::fromUtf8(recipe.mid(5)))));
        return;
    }
    QByteArray bytes = TestFiles::read(path);
    if (recipe == "header")
        bytes.replace(0, 16, QByteArray(16, 'x'));
    else if (recipe == "truncated")
        bytes.truncate(bytes.size() / 3);
    else
        QFAIL(recipe.constData());
    TestFiles::write(path, bytes);
}

void tst_BadInput::trigger(const QString &command)
{
    auto *action = m_frame->findChild<QAction *>(command);
    QVERIFY2(action, qPrintable(command));
    action->trigger();
    QCoreApplication::processEvents();
    QTest::qWait(20);
}

// Keys a valid box score with `box` holding `text` instead, and saves it.
void tst_BadInput::postBoxScore(const QString &box, const QString &text)
{
    trigger(QStringLiteral("ES"));
    QWidget *form = Windows::find(QStringLiteral("Statistics_Entry"));
    QVERIFY(form);
    QHash<QString, QString> texts = validBoxScore();
    if (!box.isEmpty())
        texts.insert(box, text);
    EntryFormTyping::saveBoxScore(form, texts);
}

// A new season beside the others, from an input file; it must be refused before anything exists.
void tst_BadInput::runNewSeason(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(KELVARO_NEWSEASON_TOOL),
               QStringList{QDir(m_folder).filePath(QStringLiteral("new"))} + arguments);
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 1);
    m_toolSaid << QString::fromUtf8(tool.readAllStandardError());
}

QString tst_BadInput::inputFile(const QByteArray &bytes)
{
    return TestFiles::write(m_elsewhere->filePath(QStringLiteral("input.csv")), bytes);
}

// Every message shown, and the status line.
QStringList tst_BadInput::said() const
{
    QStringList all = m_messages.texts() + m_toolSaid;
    if (m_frame)
        all << m_frame->statusBar()->currentMessage();
    return all;
}

QTEST_MAIN(tst_BadInput)

#include "tst_badinput.moc"
