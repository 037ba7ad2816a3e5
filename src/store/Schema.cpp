#include "Schema.h"

#include "BoxCounters.h"
#include "LeagueDatabase.h"
#include "TeamInfo.h"

#include <algorithm>
#include <iterator>

namespace Schema {

QStringList teaminfoCounts()
{
    using namespace TeamInfo;
    const auto counts = [](const League::Counters &c) { return QStringList{c.win, c.loss, c.tie}; };
    QStringList fields = counts(record());
    fields << totalGamesPlayed() << counts(awayRecord()) << counts(homeRecord())
           << BoxCounters::fields() << counts(grassRecord()) << counts(turfRecord());
    for (const QString &name : League::divisionNames())
        fields << counts(*League::divisionCounters(name));
    fields << coveredYtd() << coveredAllGames() << notCoveredYtd() << notCoveredAllGames()
           << pushYtd() << pushAllGames() << boxScoreGames();
    return fields;
}

const QVector<BoxScoreCount> &boxScoreCounts()
{
    static const QVector<BoxScoreCount> counts = [] {
        QVector<BoxScoreCount> all = {{TeamInfo::boxScoreGames(), TeamInfo::totalGamesPlayed()}};
        for (const BoxCounters::Counter &counter : BoxCounters::counters) {
            if (counter.games == BoxCounters::Games::WithBoxScore)
                all << BoxScoreCount{
                    BoxCounters::toQString(counter.field),
                    BoxCounters::toQString(BoxCounters::fieldOf(counter.stat, counter.whose))};
        }
        return all;
    }();
    return counts;
}

QVector<BoxScoreCount> boxScoreCountsMissing(const LeagueDatabase &db)
{
    QSqlQuery has = db.prepare(
        QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('teaminfo') WHERE name = ?"));
    QVector<BoxScoreCount> missing;
    for (const BoxScoreCount &count : boxScoreCounts()) {
        has.bindValue(0, count.field);
        LeagueDatabase::firstRow(has, QStringLiteral("reading the fields of \"teaminfo\""));
        if (has.value(0).toInt() == 0)
            missing << count;
    }
    return missing;
}

bool marksScoresOnly(const LeagueDatabase &db)
{
    QSqlQuery has = db.prepare(QStringLiteral(
        "SELECT COUNT(*) FROM pragma_table_info('boxscores') WHERE name = 'scoresonly'"));
    LeagueDatabase::firstRow(has, QStringLiteral("reading the fields of \"boxscores\""));
    return has.value(0).toInt() > 0;
}

QString awayField(int game)
{
    return game <= 1 ? QStringLiteral("Away") : QStringLiteral("Away%1").arg(game - 1);
}

QString homeField(int game)
{
    return game <= 1 ? QStringLiteral("Home") : QStringLiteral("Home%1").arg(game - 1);
}

QStringList boxFigures()
{
    QStringList columns;
    for (const BoxCounters::Figure &figure : BoxCounters::figures)
        columns << BoxCounters::toQString(figure.column);
    return columns;
}

QStringList scheduleFields()
{
    QStringList fields = {QStringLiteral("Week")};
    for (int g = 1; g <= GamesPerWeek; ++g)
        fields << awayField(g) << homeField(g);
    return fields;
}

namespace {

QString q(const QString &name)
{
    return LeagueDatabase::quoteIdentifier(name);
}

QString countColumn(const QString &field)
{
    return q(field) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
}

QString teamColumn(const QString &field)
{
    return field + QStringLiteral(" TEXT NOT NULL DEFAULT 'No Game'");
}

void createTables(const LeagueDatabase &db)
{
    QStringList teaminfo;
    for (const QString &field : {TeamInfo::teamName(), TeamInfo::division(), TeamInfo::fieldType()})
        teaminfo << field + QStringLiteral(" TEXT NOT NULL");
    for (const QString &field : teaminfoCounts())
        teaminfo << countColumn(field);
    // mov is a number, top a duration in days (30 minutes = 30/1440).
    teaminfo << TeamInfo::mov() + QStringLiteral(" REAL NOT NULL DEFAULT 0")
             << TeamInfo::top() + QStringLiteral(" REAL NOT NULL DEFAULT 0");
    db.run(QStringLiteral("CREATE TABLE teaminfo (%1)").arg(teaminfo.join(QStringLiteral(", "))));
    db.run(
        QStringLiteral("CREATE UNIQUE INDEX teamname ON teaminfo (%1)").arg(TeamInfo::teamName()));

    QStringList schedule = {QStringLiteral("Week INTEGER NOT NULL")};
    for (const QString &field : scheduleFields().mid(1))
        schedule << teamColumn(field);
    db.run(QStringLiteral("CREATE TABLE Schedule (%1)").arg(schedule.join(QStringLiteral(", "))));
    db.run(QStringLiteral("CREATE UNIQUE INDEX Week ON Schedule (Week)"));

    db.run(QStringLiteral("CREATE TABLE scores (Week INTEGER NOT NULL, Teamaway TEXT NOT NULL, "
                          "awayscore INTEGER NOT NULL, Teamhome TEXT NOT NULL, "
                          "homescore INTEGER NOT NULL)"));

    db.run(QStringLiteral(
        "CREATE TABLE this_weeks_games (game INTEGER NOT NULL, Away TEXT, Home TEXT, "
        "SRW INTEGER NOT NULL DEFAULT 0, SRL INTEGER NOT NULL DEFAULT 0, SRT INTEGER NOT NULL "
        "DEFAULT 0, "
        "DIVA TEXT NOT NULL DEFAULT '', DIVAW INTEGER NOT NULL DEFAULT 0, "
        "DIVAL INTEGER NOT NULL DEFAULT 0, DIVAT INTEGER NOT NULL DEFAULT 0, "
        "DIVH TEXT NOT NULL DEFAULT '', DIVHW INTEGER NOT NULL DEFAULT 0, "
        "DIVHL INTEGER NOT NULL DEFAULT 0, DIVHT INTEGER NOT NULL DEFAULT 0)"));
    db.run(QStringLiteral("CREATE UNIQUE INDEX game ON this_weeks_games (game)"));

    db.run(QStringLiteral("CREATE TABLE Lineurl (LineURL TEXT NOT NULL DEFAULT '')"));
    db.run(QStringLiteral(
        "CREATE TABLE TeamURL (TeamName TEXT NOT NULL, URL TEXT NOT NULL DEFAULT '')"));
    // Index names ignore case in SQLite, so this one cannot be called TeamName beside teamname.
    db.run(QStringLiteral("CREATE UNIQUE INDEX TeamURL_TeamName ON TeamURL (TeamName)"));
}

// The betting line of each game; a spread or total not known yet is NULL.
void createLines(const LeagueDatabase &db)
{
    db.run(QStringLiteral(
        "CREATE TABLE lines (week INTEGER NOT NULL, away TEXT NOT NULL, home TEXT NOT NULL, "
        "spread REAL, total REAL, source TEXT NOT NULL DEFAULT '', "
        "changed TEXT NOT NULL DEFAULT '', gameday TEXT NOT NULL DEFAULT '', "
        "neutral INTEGER NOT NULL DEFAULT 0, surface TEXT NOT NULL DEFAULT '', "
        "roof TEXT NOT NULL DEFAULT '')"));
    db.run(QStringLiteral("CREATE UNIQUE INDEX lines_game ON lines (week, away, home)"));
}

void createPrior(const LeagueDatabase &db)
{
    db.run(QStringLiteral("CREATE TABLE prior (team TEXT NOT NULL, rating REAL NOT NULL, "
                          "source TEXT NOT NULL DEFAULT '')"));
    db.run(QStringLiteral("CREATE UNIQUE INDEX prior_team ON prior (team)"));
}

// One row per posted game. A game posted before the ledger existed has its teams and scores
// only; its other figures, the surface, the divisions and the times are empty.
void createLedger(const LeagueDatabase &db)
{
    QStringList columns = {QStringLiteral("Week INTEGER NOT NULL"), QStringLiteral("Game INTEGER"),
                           QStringLiteral("Teamaway TEXT NOT NULL"),
                           QStringLiteral("Teamhome TEXT NOT NULL")};
    for (const QString &side : {QStringLiteral("away"), QStringLiteral("home")}) {
        for (const QString &figure : boxFigures())
            columns << q(side + figure) + QStringLiteral(" INTEGER");
    }
    columns << QStringLiteral("surface TEXT") << QStringLiteral("awaydivision TEXT")
            << QStringLiteral("homedivision TEXT")
            << QStringLiteral("answer TEXT NOT NULL DEFAULT ''") << QStringLiteral("posted TEXT")
            << QStringLiteral("changed TEXT");
    db.run(QStringLiteral("CREATE TABLE boxscores (%1)").arg(columns.join(QStringLiteral(", "))));
    db.run(QStringLiteral("CREATE UNIQUE INDEX boxscores_slot ON boxscores (Week, Game)"));
}

// A game posted with its scores alone added none of its other figures, so what it added is
// known and can be taken out; one posted before the ledger kept its figures nowhere.
void markScoresOnly(const LeagueDatabase &db)
{
    db.run(
        QStringLiteral("ALTER TABLE boxscores ADD COLUMN scoresonly INTEGER NOT NULL DEFAULT 0"));
}

// A correction, a removal and the spread question find a game's score log row by its week and
// teams; without this they scan the whole log. Not unique: an earlier program let a game be
// posted twice.
void indexScores(const LeagueDatabase &db)
{
    db.run(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS scores_game ON scores (Week, Teamaway, Teamhome)"));
}

// The bettor's wagers; a bet's result and net follow its game's posted score.
void createBets(const LeagueDatabase &db)
{
    db.run(QStringLiteral(
        "CREATE TABLE bets (id INTEGER PRIMARY KEY, week INTEGER NOT NULL, away TEXT NOT NULL, "
        "home TEXT NOT NULL, market TEXT NOT NULL, side TEXT NOT NULL, number REAL, "
        "price REAL NOT NULL DEFAULT -110, stake REAL NOT NULL, book TEXT NOT NULL DEFAULT '', "
        "placed TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '', "
        "result TEXT NOT NULL DEFAULT 'open', net REAL NOT NULL DEFAULT 0)"));
    db.run(QStringLiteral("CREATE INDEX bets_game ON bets (week, away, home)"));
}

// The season cursor, one row; kept here so that a posting moves it in its own transaction.
void createProgress(const LeagueDatabase &db)
{
    db.run(QStringLiteral("CREATE TABLE progress (Id INTEGER PRIMARY KEY CHECK (Id = 1), "
                          "Week INTEGER NOT NULL, Game INTEGER NOT NULL)"));
}

void createSeriesTable(const LeagueDatabase &db, const QString &team)
{
    db.run(
        QStringLiteral("CREATE TABLE %1 (Opponent TEXT NOT NULL, Wins INTEGER NOT NULL DEFAULT 0, "
                       "Losses INTEGER NOT NULL DEFAULT 0, Ties INTEGER NOT NULL DEFAULT 0)")
            .arg(q(team)));
    // Index names are shared by the whole file, so each series table's Opponent index carries
    // its team's name.
    db.run(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (Opponent)")
               .arg(q(team + QStringLiteral(" Opponent")), q(team)));
}

void insert(const LeagueDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = db.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    LeagueDatabase::exec(query, QStringLiteral("creating the season's rows"));
}

void insertMatchupRow(const LeagueDatabase &db, int game)
{
    insert(db, QStringLiteral("INSERT INTO this_weeks_games (game, Away, Home) VALUES (?, ?, ?)"),
           {game, League::noGame(), League::noGame()});
}

// Adds the fields of `wanted` that `table` lacks, at its end, in the order given.
void addMissingFields(const LeagueDatabase &db, const QString &table, const QStringList &wanted,
                      QString (*column)(const QString &))
{
    const LeagueDatabase::Fields &fields = db.fields(db.quotedTable(table));
    for (const QString &field : wanted) {
        if (!fields.ordinals.count(field.toLower()))
            db.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), column(field)));
    }
}

// Version 1 to 2: the four divisions of 2002 and the 16th game slot.
void addDivisionsAndSixteenthGame(const LeagueDatabase &db)
{
    addMissingFields(db, QStringLiteral("teaminfo"), teaminfoCounts(), countColumn);
    // Away15 and Home15 come after Home14, at the ordinals the entry form reads them by.
    addMissingFields(db, QStringLiteral("Schedule"), scheduleFields(), teamColumn);
    QSqlQuery last =
        db.prepare(QStringLiteral("SELECT MAX(CAST(game AS INTEGER)) FROM this_weeks_games"));
    const int lastGame = LeagueDatabase::firstRow(last, QStringLiteral("reading the matchup rows"))
                             ? last.value(0).toInt()
                             : 0;
    for (int game = lastGame + 1; game <= GamesPerWeek; ++game)
        insertMatchupRow(db, game);
}

// Version 2 to 3: the ledger, holding the games of the score log, in its order, each in the
// schedule slot that names its teams that week (none when the slot was changed or taken).
void addLedger(const LeagueDatabase &db)
{
    createLedger(db);
    db.run(QStringLiteral("INSERT INTO boxscores (Week, Teamaway, Teamhome, awayscore, homescore) "
                          "SELECT Week, Teamaway, Teamhome, awayscore, homescore FROM scores "
                          "ORDER BY rowid"));
    QSqlQuery place = db.prepare(QStringLiteral(
        "UPDATE boxscores SET Game = :game WHERE rowid = (SELECT rowid FROM boxscores "
        "WHERE Week = :week AND Teamaway = :away AND Teamhome = :home AND Game IS NULL "
        "ORDER BY rowid LIMIT 1)"));
    QSqlQuery weeks = db.prepare(QStringLiteral("SELECT * FROM Schedule"));
    LeagueDatabase::exec(weeks, QStringLiteral("reading the schedule"));
    while (LeagueDatabase::next(weeks, QStringLiteral("reading the schedule"))) {
        for (int game = 1; game <= GamesPerWeek; ++game) {
            place.bindValue(QStringLiteral(":game"), game);
            place.bindValue(QStringLiteral(":week"), weeks.value(QStringLiteral("Week")));
            place.bindValue(QStringLiteral(":away"), weeks.value(awayField(game)));
            place.bindValue(QStringLiteral(":home"), weeks.value(homeField(game)));
            LeagueDatabase::exec(place, QStringLiteral("placing the posted games"));
        }
    }
}

// The games of a season made before a game could be posted with its scores alone all came with
// their box scores.
void addBoxScoreCounts(const LeagueDatabase &db)
{
    // Read afresh: the first step, adding every count, may have added them on this connection.
    for (const BoxScoreCount &count : boxScoreCountsMissing(db))
        db.run(QStringLiteral("ALTER TABLE teaminfo ADD COLUMN %1").arg(countColumn(count.field)));
    for (const BoxScoreCount &count : boxScoreCounts())
        db.run(QStringLiteral("UPDATE teaminfo SET %1 = %2")
                   .arg(q(count.field), q(count.beforeScoresOnly)));
    markScoresOnly(db);
}

// The prior of each team's rating (last season's, regressed) and where it came from; and each
// game's moneylines, NULL when not known.
void addPriorAndMoneylines(const LeagueDatabase &db)
{
    createPrior(db);
    db.run(QStringLiteral("ALTER TABLE lines ADD COLUMN awaymoneyline REAL"));
    db.run(QStringLiteral("ALTER TABLE lines ADD COLUMN homemoneyline REAL"));
}

} // namespace

void create(const LeagueDatabase &db, const QVector<League::Team> &teams)
{
    ScopedTransaction transaction(db);
    createTables(db);
    createLines(db);
    createLedger(db);
    markScoresOnly(db);
    addPriorAndMoneylines(db);
    indexScores(db);
    createBets(db);
    createProgress(db);
    insert(db, QStringLiteral("INSERT INTO progress (Id, Week, Game) VALUES (1, 1, 1)"), {});
    for (const League::Team &team : teams) {
        insert(db,
               QStringLiteral("INSERT INTO teaminfo (%1, %2, %3) VALUES (?, ?, ?)")
                   .arg(TeamInfo::teamName(), TeamInfo::division(), TeamInfo::fieldType()),
               {team.name, team.division, team.fieldType});
        // A league file's empty cell reads as no text at all; the address is then empty.
        insert(db,
               QStringLiteral("INSERT INTO TeamURL (TeamName, URL) VALUES (?, COALESCE(?, ''))"),
               {team.name, team.weatherUrl});
        createSeriesTable(db, team.name);
        for (const League::Team &opponent : teams) {
            if (opponent.name != team.name)
                insert(db, QStringLiteral("INSERT INTO %1 (Opponent) VALUES (?)").arg(q(team.name)),
                       {opponent.name});
        }
    }
    for (int week = 1; week <= ScheduleWeeks; ++week)
        insert(db, QStringLiteral("INSERT INTO Schedule (Week) VALUES (?)"), {week});
    for (int game = 1; game <= GamesPerWeek; ++game)
        insertMatchupRow(db, game);
    insert(db, QStringLiteral("INSERT INTO Lineurl (LineURL) VALUES (?)"),
           {League::defaultLinesUrl()});
    transaction.commit();
}

int version(const LeagueDatabase &db)
{
    QSqlQuery query = db.prepare(QStringLiteral("PRAGMA user_version"));
    LeagueDatabase::firstRow(query, QStringLiteral("reading the season's format version"));
    return query.value(0).toInt();
}

QStringList upgrade(const LeagueDatabase &db)
{
    struct Step
    {
        void (*run)(const LeagueDatabase &);
        const char *what;
    };
    // Step n brings version n to n + 1.
    static const Step steps[] = {
        {addDivisionsAndSixteenthGame, "for 32 teams, eight divisions and 16 games a week"},
        {createLines, "to keep each game's betting line"},
        {addLedger, "to keep each posted game's box score"},
        {addBoxScoreCounts, "to count the games posted with their box scores"},
        {addPriorAndMoneylines, "to keep last season's ratings and each game's moneylines"},
        {indexScores, "to find a posted game's score without reading the whole log"},
        {createBets, "to keep the bettor's bets"},
        {createProgress, "to keep the season cursor with the games posted"},
    };
    static_assert(std::size(steps) == LeagueDatabase::SchemaVersion - 1);
    QStringList done;
    for (int from = std::max(version(db), 1); from < LeagueDatabase::SchemaVersion; ++from) {
        steps[from - 1].run(db);
        done << QString::fromLatin1(steps[from - 1].what);
    }
    db.run(QStringLiteral("PRAGMA user_version=%1").arg(LeagueDatabase::SchemaVersion));
    return done;
}

} // namespace Schema
