#include "Schema.h"

#include "BoxCounters.h"
#include "LeagueDatabase.h"
#include "TeamInfo.h"

#include <QSet>
#include <algorithm>
#include <initializer_list>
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
    QSqlQuery fields =
        db.prepare(QStringLiteral("SELECT lower(name) FROM pragma_table_info('teaminfo')"));
    const QString context = QStringLiteral("reading the fields of \"teaminfo\"");
    LeagueDatabase::exec(fields, context);
    QSet<QString> has;
    while (LeagueDatabase::next(fields, context))
        has.insert(fields.value(0).toString());
    QVector<BoxScoreCount> missing;
    for (const BoxScoreCount &count : boxScoreCounts()) {
        if (!has.contains(count.field.toLower()))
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

// Fields written as "name KIND rest", each name a plain word.
QVector<Field> fieldsOf(std::initializer_list<const char *> definitions)
{
    QVector<Field> fields;
    for (const char *definition : definitions) {
        const QStringList words = QString::fromLatin1(definition).split(QLatin1Char(' '));
        fields << Field{words.at(0), words.at(1), words.mid(2).join(QLatin1Char(' '))};
    }
    return fields;
}

QVector<Field> counts(const QStringList &names)
{
    QVector<Field> fields;
    for (const QString &name : names)
        fields << Field{name, QStringLiteral("INTEGER"), QStringLiteral("NOT NULL DEFAULT 0")};
    return fields;
}

// Added to a table made before: the lines' moneylines in version 6, the ledger's mark of the
// games posted with their scores alone in version 5.
constexpr int MoneylinesVersion = 6;
constexpr int ScoresOnlyVersion = 5;

const QString ScoresIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS scores_game ON scores (Week, Teamaway, Teamhome)");

Table teaminfo()
{
    QVector<Field> fields;
    for (const QString &name : {TeamInfo::teamName(), TeamInfo::division(), TeamInfo::fieldType()})
        fields << Field{name, QStringLiteral("TEXT"), QStringLiteral("NOT NULL")};
    fields << counts(teaminfoCounts());
    // mov is a number, top a duration in days (30 minutes = 30/1440).
    for (const QString &name : {TeamInfo::mov(), TeamInfo::top()})
        fields << Field{name, QStringLiteral("REAL"), QStringLiteral("NOT NULL DEFAULT 0")};
    return {QStringLiteral("teaminfo"),
            fields,
            {QStringLiteral("CREATE UNIQUE INDEX teamname ON teaminfo (%1)")
                 .arg(TeamInfo::teamName())}};
}

Table schedule()
{
    QVector<Field> fields = fieldsOf({"Week INTEGER NOT NULL"});
    for (const QString &field : scheduleFields().mid(1))
        fields << Field{field, QStringLiteral("TEXT"),
                        QStringLiteral("NOT NULL DEFAULT 'No Game'")};
    return {QStringLiteral("Schedule"),
            fields,
            {QStringLiteral("CREATE UNIQUE INDEX Week ON Schedule (Week)")}};
}

// One row per posted game. A game posted before the ledger existed has its teams and scores
// only; its other figures, the surface, the divisions and the times are empty.
Table ledger()
{
    QVector<Field> fields = fieldsOf({"Week INTEGER NOT NULL", "Game INTEGER",
                                      "Teamaway TEXT NOT NULL", "Teamhome TEXT NOT NULL"});
    for (const QString &side : {QStringLiteral("away"), QStringLiteral("home")}) {
        for (const QString &figure : boxFigures())
            fields << Field{side + figure, QStringLiteral("INTEGER"), QString()};
    }
    fields << fieldsOf({"surface TEXT", "awaydivision TEXT", "homedivision TEXT",
                        "answer TEXT NOT NULL DEFAULT ''", "posted TEXT", "changed TEXT"});
    // A game posted with its scores alone added none of its other figures, so what it added is
    // known and can be taken out; one posted before the ledger kept its figures nowhere.
    fields << Field{QStringLiteral("scoresonly"), QStringLiteral("INTEGER"),
                    QStringLiteral("NOT NULL DEFAULT 0"), ScoresOnlyVersion};
    return {QStringLiteral("boxscores"),
            fields,
            {QStringLiteral("CREATE UNIQUE INDEX boxscores_slot ON boxscores (Week, Game)")}};
}

// The betting line of each game; a spread, total or moneyline not known yet is NULL.
Table lines()
{
    QVector<Field> fields = fieldsOf(
        {"week INTEGER NOT NULL", "away TEXT NOT NULL", "home TEXT NOT NULL", "spread REAL",
         "total REAL", "source TEXT NOT NULL DEFAULT ''", "changed TEXT NOT NULL DEFAULT ''",
         "gameday TEXT NOT NULL DEFAULT ''", "neutral INTEGER NOT NULL DEFAULT 0",
         "surface TEXT NOT NULL DEFAULT ''", "roof TEXT NOT NULL DEFAULT ''"});
    for (const char *side : {"awaymoneyline", "homemoneyline"})
        fields << Field{QString::fromLatin1(side), QStringLiteral("REAL"), QString(),
                        MoneylinesVersion};
    return {QStringLiteral("lines"),
            fields,
            {QStringLiteral("CREATE UNIQUE INDEX lines_game ON lines (week, away, home)")}};
}

// The prior of each team's rating (last season's, regressed) and where it came from.
Table prior()
{
    return {
        QStringLiteral("prior"),
        fieldsOf({"team TEXT NOT NULL", "rating REAL NOT NULL", "source TEXT NOT NULL DEFAULT ''"}),
        {QStringLiteral("CREATE UNIQUE INDEX prior_team ON prior (team)")}};
}

// The bettor's wagers; a bet's result and net follow its game's posted score.
Table bets()
{
    return {QStringLiteral("bets"),
            fieldsOf({"id INTEGER PRIMARY KEY", "week INTEGER NOT NULL", "away TEXT NOT NULL",
                      "home TEXT NOT NULL", "market TEXT NOT NULL", "side TEXT NOT NULL",
                      "number REAL", "price REAL NOT NULL DEFAULT -110", "stake REAL NOT NULL",
                      "book TEXT NOT NULL DEFAULT ''", "placed TEXT NOT NULL DEFAULT ''",
                      "note TEXT NOT NULL DEFAULT ''", "result TEXT NOT NULL DEFAULT 'open'",
                      "net REAL NOT NULL DEFAULT 0"}),
            {QStringLiteral("CREATE INDEX bets_game ON bets (week, away, home)")}};
}

// The season cursor, one row; kept here so that a posting moves it in its own transaction.
Table progress()
{
    return {QStringLiteral("progress"),
            fieldsOf({"Id INTEGER PRIMARY KEY CHECK (Id = 1)", "Week INTEGER NOT NULL",
                      "Game INTEGER NOT NULL"}),
            {}};
}

const Table &declared(const QString &name)
{
    const QVector<Table> &all = tables();
    return *std::find_if(all.cbegin(), all.cend(), [&](const Table &t) { return t.name == name; });
}

// Makes `table` with its fields, or only those it was first made with, and its indexes.
void createTable(const LeagueDatabase &db, const Table &table, bool firstMade = false)
{
    QStringList columns;
    for (const Field &field : table.fields) {
        if (!firstMade || field.since == 0)
            columns << field.definition();
    }
    db.run(QStringLiteral("CREATE TABLE %1 (%2)")
               .arg(q(table.name), columns.join(QStringLiteral(", "))));
    for (const QString &index : table.indexes)
        db.run(index);
}

// Adds the fields an upgrade to format `version` brings to `table`, made before.
void addFields(const LeagueDatabase &db, const QString &table, int version)
{
    for (const Field &field : declared(table).fields) {
        if (field.since == version)
            db.run(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), field.definition()));
    }
}

void createLines(const LeagueDatabase &db)
{
    createTable(db, declared(QStringLiteral("lines")), true);
}

void createLedger(const LeagueDatabase &db)
{
    createTable(db, declared(QStringLiteral("boxscores")), true);
}

void markScoresOnly(const LeagueDatabase &db)
{
    addFields(db, QStringLiteral("boxscores"), ScoresOnlyVersion);
}

// A correction, a removal and the spread question find a game's score log row by its week and
// teams; without this they scan the whole log. Not unique: an earlier program let a game be
// posted twice.
void indexScores(const LeagueDatabase &db)
{
    db.run(ScoresIndex);
}

void createBets(const LeagueDatabase &db)
{
    createTable(db, declared(QStringLiteral("bets")));
}

void createProgress(const LeagueDatabase &db)
{
    createTable(db, declared(QStringLiteral("progress")));
}

void createSeriesTable(const LeagueDatabase &db, const QString &team)
{
    createTable(db, {team, seriesFields(), {}});
    // Index names are shared by the whole file, so each series table's Opponent index carries
    // its team's name.
    db.run(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (Opponent)")
               .arg(q(team + QStringLiteral(" Opponent")), q(team)));
}

} // namespace

QString Field::definition() const
{
    QString definition = q(name) + QLatin1Char(' ') + kind;
    if (!rest.isEmpty())
        definition += QLatin1Char(' ') + rest;
    return definition;
}

const QVector<Table> &tables()
{
    static const QVector<Table> all = {
        teaminfo(),
        schedule(),
        {QStringLiteral("scores"),
         fieldsOf({"Week INTEGER NOT NULL", "Teamaway TEXT NOT NULL", "awayscore INTEGER NOT NULL",
                   "Teamhome TEXT NOT NULL", "homescore INTEGER NOT NULL"}),
         {ScoresIndex}},
        {QStringLiteral("this_weeks_games"),
         fieldsOf({"game INTEGER NOT NULL", "Away TEXT", "Home TEXT",
                   "SRW INTEGER NOT NULL DEFAULT 0", "SRL INTEGER NOT NULL DEFAULT 0",
                   "SRT INTEGER NOT NULL DEFAULT 0", "DIVA TEXT NOT NULL DEFAULT ''",
                   "DIVAW INTEGER NOT NULL DEFAULT 0", "DIVAL INTEGER NOT NULL DEFAULT 0",
                   "DIVAT INTEGER NOT NULL DEFAULT 0", "DIVH TEXT NOT NULL DEFAULT ''",
                   "DIVHW INTEGER NOT NULL DEFAULT 0", "DIVHL INTEGER NOT NULL DEFAULT 0",
                   "DIVHT INTEGER NOT NULL DEFAULT 0"}),
         {QStringLiteral("CREATE UNIQUE INDEX game ON this_weeks_games (game)")}},
        {QStringLiteral("Lineurl"), fieldsOf({"LineURL TEXT NOT NULL DEFAULT ''"}), {}},
        {QStringLiteral("TeamURL"),
         fieldsOf({"TeamName TEXT NOT NULL", "URL TEXT NOT NULL DEFAULT ''"}),
         // Index names ignore case in SQLite, so this one cannot be called TeamName beside
         // teamname.
         {QStringLiteral("CREATE UNIQUE INDEX TeamURL_TeamName ON TeamURL (TeamName)")}},
        lines(),
        ledger(),
        prior(),
        bets(),
        progress(),
    };
    return all;
}

const QVector<Field> &seriesFields()
{
    static const QVector<Field> fields =
        fieldsOf({"Opponent TEXT NOT NULL", "Wins INTEGER NOT NULL DEFAULT 0",
                  "Losses INTEGER NOT NULL DEFAULT 0", "Ties INTEGER NOT NULL DEFAULT 0"});
    return fields;
}

namespace {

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

// Adds the field `name` of `table` as declared.
void addField(const LeagueDatabase &db, const QString &table, const QString &name)
{
    const QVector<Field> &fields = declared(table).fields;
    const auto field = std::find_if(fields.cbegin(), fields.cend(),
                                    [&](const Field &f) { return f.name == name; });
    db.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), field->definition()));
}

// Adds the fields of `wanted` that `table` lacks, at its end, in the order given.
void addMissingFields(const LeagueDatabase &db, const QString &table, const QStringList &wanted)
{
    const LeagueDatabase::Fields &fields = db.fields(db.quotedTable(table));
    for (const QString &field : wanted) {
        if (!fields.ordinals.count(field.toLower()))
            addField(db, table, field);
    }
}

// Version 1 to 2: the four divisions of 2002 and the 16th game slot.
void addDivisionsAndSixteenthGame(const LeagueDatabase &db)
{
    addMissingFields(db, QStringLiteral("teaminfo"), teaminfoCounts());
    // Away15 and Home15 come after Home14, at the ordinals the entry form reads them by.
    addMissingFields(db, QStringLiteral("Schedule"), scheduleFields());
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
        addField(db, QStringLiteral("teaminfo"), count.field);
    for (const BoxScoreCount &count : boxScoreCounts())
        db.run(QStringLiteral("UPDATE teaminfo SET %1 = %2")
                   .arg(q(count.field), q(count.beforeScoresOnly)));
    markScoresOnly(db);
}

// The prior table, empty, and each game's moneylines, NULL when not known.
void addPriorAndMoneylines(const LeagueDatabase &db)
{
    createTable(db, declared(QStringLiteral("prior")));
    addFields(db, QStringLiteral("lines"), MoneylinesVersion);
}

} // namespace

void create(const LeagueDatabase &db, const QVector<League::Team> &teams)
{
    ScopedTransaction transaction(db);
    for (const Table &table : tables())
        createTable(db, table);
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
