#include "ScheduleImport.h"

#include "lines/GameLines.h"
#include "lines/LineEntry.h"
#include "store/CsvTable.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/ShippedData.h"
#include "store/WholeFile.h"

#include <cmath>

#include <QDate>
#include <QHash>
#include <algorithm>

namespace ScheduleImport {

namespace {

struct Row
{
    int line;
    QString gameType;
    bool postSeason;
    int week;
    QString awayCode;
    QString homeCode;
    GameLines::Line facts;
};

bool isPostSeasonRound(const QString &gameType)
{
    static const QStringList rounds = {QStringLiteral("WC"), QStringLiteral("DIV"),
                                       QStringLiteral("CON"), QStringLiteral("SB")};
    return rounds.contains(gameType);
}

// The games a play-off round of `season` holds: twelve teams went to the play-offs, fourteen
// since 2020.
int gamesOfRound(const QString &round, int season)
{
    if (round == QLatin1String("SB"))
        return 1;
    if (round == QLatin1String("CON"))
        return 2;
    if (round == QLatin1String("DIV"))
        return 4;
    return season >= 2020 ? 6 : 4;
}

const QStringList &requiredColumns()
{
    static const QStringList columns = {QStringLiteral("season"), QStringLiteral("game_type"),
                                        QStringLiteral("week"), QStringLiteral("away_team"),
                                        QStringLiteral("home_team")};
    return columns;
}

int rowSeason(const CsvTable &table, const CsvTable::Row &row)
{
    bool ok = false;
    const QString text = table.cell(row, QStringLiteral("season"));
    const int season = text.toInt(&ok);
    if (!ok)
        table.fail(row.line,
                   QStringLiteral("the season \"%1\" is not a year.").arg(CsvTable::shown(text)));
    return season;
}

// The season a file's games are taken from: `season` when given, else the file's only one.
// Throws when the file holds several seasons and none is chosen, or no games.
int seasonOf(const CsvTable &table, std::optional<int> season)
{
    std::optional<int> fileSeason = season;
    for (const CsvTable::Row &row : table.rows()) {
        const int year = rowSeason(table, row);
        if (!fileSeason)
            fileSeason = year;
        else if (!season && year != *fileSeason)
            table.fail(row.line, QStringLiteral("a game of season %1 after games of season %2; "
                                                "choose the season to import (--season YEAR).")
                                     .arg(year)
                                     .arg(*fileSeason));
    }
    if (!fileSeason)
        table.failWhole(QStringLiteral("the file holds no games."));
    return *fileSeason;
}

QString optionalCell(const CsvTable &table, const CsvTable::Row &row, const QString &column)
{
    return table.hasColumn(column) ? table.cell(row, column) : QString();
}

// A line of the file: none when empty or the column is missing. Like a typed line it must be a
// finite number within `lowest` to `highest`: "inf", "nan" or "1e308" would poison every average.
std::optional<double> lineCell(const CsvTable &table, const CsvTable::Row &row,
                               const QString &column, double lowest, double highest)
{
    const QString text = optionalCell(table, row, column);
    if (text.isEmpty() || text == QLatin1String("NA"))
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        table.fail(
            row.line,
            QStringLiteral("the %1 \"%2\" is not a number.").arg(column, CsvTable::shown(text)));
    if (value < lowest || value > highest)
        table.fail(row.line, QStringLiteral("the %1 \"%2\" is outside %3 to %4.")
                                 .arg(column, CsvTable::shown(text))
                                 .arg(lowest)
                                 .arg(highest));
    return value;
}

// A spread or total: a line as the windows take one, in halves, since This Week's Lines could
// neither show nor save a week holding 3.25.
std::optional<double> pointsCell(const CsvTable &table, const CsvTable::Row &row,
                                 const QString &column, double lowest, double highest)
{
    const std::optional<double> value = lineCell(table, row, column, lowest, highest);
    if (value && !LineEntry::inHalves(*value))
        table.fail(row.line, QStringLiteral("the %1 \"%2\" is not in halves (such as 3 or 3.5).")
                                 .arg(column, CsvTable::shown(optionalCell(table, row, column))));
    return value;
}

// A word of the file kept as it is written, such as a surface: short, and with nothing hidden in
// it that would show as something else.
QString wordCell(const CsvTable &table, const CsvTable::Row &row, const QString &column)
{
    constexpr int Longest = 30;
    const QString text = optionalCell(table, row, column);
    if (text.size() > Longest)
        table.fail(row.line, QStringLiteral("the %1 \"%2\" is longer than %3 characters.")
                                 .arg(column, CsvTable::shown(text))
                                 .arg(Longest));
    if (const QString hidden = CsvTable::hiddenCharacter(text); !hidden.isEmpty())
        table.fail(
            row.line,
            QStringLiteral("the %1 \"%2\" holds %3.").arg(column, CsvTable::shown(text), hidden));
    return text;
}

// The day of the game, YYYY-MM-DD; empty when the file does not tell.
QString gamedayCell(const CsvTable &table, const CsvTable::Row &row)
{
    const QString text = optionalCell(table, row, QStringLiteral("gameday"));
    if (!text.isEmpty() && text != QLatin1String("NA") &&
        (text.size() != 10 || !QDate::fromString(text, Qt::ISODate).isValid()))
        table.fail(row.line, QStringLiteral("the gameday \"%1\" is not a date (YYYY-MM-DD).")
                                 .arg(CsvTable::shown(text)));
    return text == QLatin1String("NA") ? QString() : text;
}

// True for a game on neutral ground; "Home" or nothing for one at the home team's field.
bool neutralCell(const CsvTable &table, const CsvTable::Row &row)
{
    const QString text = optionalCell(table, row, QStringLiteral("location"));
    if (!text.isEmpty() && text != QLatin1String("Home") && text != QLatin1String("Neutral"))
        table.fail(row.line, QStringLiteral("the location \"%1\" is neither Home nor Neutral.")
                                 .arg(CsvTable::shown(text)));
    return text == QLatin1String("Neutral");
}

GameLines::Line factsOf(const CsvTable &table, const CsvTable::Row &row)
{
    GameLines::Line facts;
    facts.spread = pointsCell(table, row, QStringLiteral("spread_line"), -LineEntry::MaxPoints,
                              LineEntry::MaxPoints);
    facts.total = pointsCell(table, row, QStringLiteral("total_line"), LineEntry::MinTotal,
                             LineEntry::MaxTotal);
    facts.gameday = gamedayCell(table, row);
    facts.neutral = neutralCell(table, row);
    facts.surface = wordCell(table, row, QStringLiteral("surface"));
    facts.roof = wordCell(table, row, QStringLiteral("roof"));
    // American odds; the longest published prices run to a few tens of thousands.
    constexpr double LongestPrice = 100000;
    facts.awayMoneyline =
        lineCell(table, row, QStringLiteral("away_moneyline"), -LongestPrice, LongestPrice);
    facts.homeMoneyline =
        lineCell(table, row, QStringLiteral("home_moneyline"), -LongestPrice, LongestPrice);
    if (facts.spread || facts.total)
        facts.source = GameLines::imported();
    return facts;
}

QHash<QString, QString> homeFieldTypes(const CsvTable &table, const QVector<League::Team> &teams,
                                       int season)
{
    const QString surfaceColumn = QStringLiteral("surface");
    if (!table.hasColumn(surfaceColumn))
        return {};
    QHash<QString, int> grassMinusTurf; // by team code
    for (const CsvTable::Row &row : table.rows()) {
        const QString surface = table.cell(row, surfaceColumn).toLower();
        if (surface.isEmpty() || rowSeason(table, row) != season ||
            table.cell(row, QStringLiteral("game_type")) != QLatin1String("REG"))
            continue;
        grassMinusTurf[table.cell(row, QStringLiteral("home_team"))] +=
            GameLines::fieldTypeOf(surface) == QLatin1String("Grass") ? 1 : -1;
    }
    QHash<QString, QString> fieldTypes;
    for (const League::Team &team : teams) {
        const int lead = grassMinusTurf.value(team.abbr);
        if (lead != 0)
            fieldTypes.insert(team.name,
                              lead > 0 ? QStringLiteral("Grass") : QStringLiteral("Turf"));
    }
    return fieldTypes;
}

} // namespace

QHash<QString, QString> homeFieldTypes(const QByteArray &bytes, const QString &source,
                                       const QVector<League::Team> &teams, int season)
{
    return homeFieldTypes(CsvTable(bytes, source, requiredColumns()), teams, season);
}

namespace {

// The games of season `year` in file order, each in the week parse() gives it, with its line and
// facts.
QVector<GameLines::Line> readGames(const CsvTable &table, const QVector<League::Team> &teams,
                                   int year)
{
    QHash<QString, QString> teamOfCode;
    QHash<QString, QString> codeOfLower; // lower case -> as the league writes it
    for (const League::Team &team : teams) {
        teamOfCode.insert(team.abbr, team.name);
        codeOfLower.insert(team.abbr.toLower(), team.abbr);
    }

    const auto fail = [&](int line, const QString &why) { table.fail(line, why); };
    QVector<Row> rows;
    QHash<QString, int> gamesOfType;
    for (const CsvTable::Row &csvRow : table.rows()) {
        const int lineNo = csvRow.line;
        const auto cell = [&](const QString &name) { return table.cell(csvRow, name); };
        if (rowSeason(table, csvRow) != year)
            continue;

        const QString gameType = cell(QStringLiteral("game_type"));
        const bool postSeason = isPostSeasonRound(gameType);
        if (!postSeason && gameType != QLatin1String("REG"))
            fail(lineNo, QStringLiteral("the game type \"%1\" is neither REG nor a play-off round "
                                        "(WC, DIV, CON, SB).")
                             .arg(CsvTable::shown(gameType)));
        bool ok = false;
        const int week = cell(QStringLiteral("week")).toInt(&ok);
        if (!ok || week < 1)
            fail(lineNo, QStringLiteral("the week \"%1\" is not a week number.")
                             .arg(CsvTable::shown(cell(QStringLiteral("week")))));
        Row row{lineNo,
                gameType,
                postSeason,
                week,
                cell(QStringLiteral("away_team")),
                cell(QStringLiteral("home_team")),
                factsOf(table, csvRow)};
        QStringList unknown;
        for (const QString &code : {row.awayCode, row.homeCode}) {
            if (const QString hidden = CsvTable::hiddenCharacter(code); !hidden.isEmpty())
                fail(lineNo, QStringLiteral("the team code \"%1\" holds %2.")
                                 .arg(CsvTable::shown(code), hidden));
            if (const auto written = codeOfLower.constFind(code.toLower());
                written != codeOfLower.cend() && written.value() != code)
                fail(lineNo, QStringLiteral("the team code \"%1\" is written \"%2\" in the "
                                            "league of season %3.")
                                 .arg(code, written.value())
                                 .arg(year));
            if (!teamOfCode.contains(code))
                unknown << QStringLiteral("\"%1\"").arg(CsvTable::shown(code));
        }
        if (!unknown.isEmpty())
            fail(lineNo, (unknown.size() > 1
                              ? QStringLiteral("the team codes %1 are not abbreviations of the "
                                               "league of season %2.")
                              : QStringLiteral("the team code %1 is not an abbreviation of the "
                                               "league of season %2."))
                             .arg(unknown.join(QStringLiteral(" and ")))
                             .arg(year));
        if (row.awayCode == row.homeCode)
            fail(lineNo, QStringLiteral("\"%1\" is both teams of this game.").arg(row.awayCode));
        // A second Super Bowl would otherwise become a week of its own after the first.
        if (postSeason && ++gamesOfType[gameType] > gamesOfRound(gameType, year))
            fail(lineNo,
                 QStringLiteral("season %1 has %2 %3 game%4 at most; this is one more.")
                     .arg(year)
                     .arg(gamesOfRound(gameType, year))
                     .arg(gameType,
                          gamesOfRound(gameType, year) == 1 ? QString() : QStringLiteral("s")));
        rows << row;
    }
    if (rows.isEmpty())
        table.failWhole(QStringLiteral("the file holds no games of season %1.").arg(year));

    int lastRegularWeek = 0;
    QVector<int> postSeasonWeeks;
    for (const Row &row : rows) {
        if (!row.postSeason)
            lastRegularWeek = std::max(lastRegularWeek, row.week);
        else if (!postSeasonWeeks.contains(row.week))
            postSeasonWeeks << row.week;
    }
    std::sort(postSeasonWeeks.begin(), postSeasonWeeks.end());

    QHash<int, int> gamesOfWeek;
    QVector<GameLines::Line> games;
    QHash<int, QHash<QString, int>> lineOfTeam; // week -> team code -> line of its game
    for (const Row &row : rows) {
        const int week = row.postSeason
                             ? lastRegularWeek + 1 + int(postSeasonWeeks.indexOf(row.week))
                             : row.week;
        if (week > Schema::ScheduleWeeks)
            fail(row.line,
                 QStringLiteral("this game falls in week %1; the season has weeks 1 to %2.")
                     .arg(week)
                     .arg(Schema::ScheduleWeeks));
        if (++gamesOfWeek[week] > Schema::GamesPerWeek)
            fail(row.line, QStringLiteral("week %1 already has %2 games.")
                               .arg(week)
                               .arg(Schema::GamesPerWeek));
        QHash<QString, int> &lines = lineOfTeam[week];
        for (const QString &code : {row.awayCode, row.homeCode}) {
            if (lines.contains(code))
                fail(row.line,
                     QStringLiteral(
                         "\"%1\" (%2) plays twice in week %3; its other game is on line %4.")
                         .arg(code, teamOfCode.value(code))
                         .arg(week)
                         .arg(lines.value(code)));
            lines.insert(code, row.line);
        }
        GameLines::Line game = row.facts;
        game.week = week;
        game.away = teamOfCode.value(row.awayCode);
        game.home = teamOfCode.value(row.homeCode);
        games << game;
    }
    return games;
}

Weeks weeksOf(const QVector<GameLines::Line> &games)
{
    Weeks weeks;
    for (const GameLines::Line &game : games)
        weeks[game.week] << ScheduleWeek::Game{game.away, game.home};
    return weeks;
}

} // namespace

Weeks parse(const QByteArray &bytes, const QString &source, const QVector<League::Team> &teams,
            std::optional<int> season)
{
    return weeksOf(lines(bytes, source, teams, season));
}

QVector<GameLines::Line> lines(const QByteArray &bytes, const QString &source,
                               const QVector<League::Team> &teams, std::optional<int> season)
{
    const CsvTable table(bytes, source, requiredColumns());
    return readGames(table, teams, seasonOf(table, season));
}

namespace {

QByteArray readScheduleFile(const QString &path)
{
    return WholeFile::read(path, QStringLiteral("The schedule file"), MaxFileBytes);
}

} // namespace

Weeks readFile(const QString &path, const QVector<League::Team> &teams, std::optional<int> season)
{
    return parse(readScheduleFile(path), path, teams, season);
}

Season readSeason(const QString &scheduleFile, std::optional<int> season, const QString &leagueFile)
{
    // Read and split once: the year, the home fields and the games all come from this table.
    const CsvTable table(readScheduleFile(scheduleFile), scheduleFile, requiredColumns());
    Season result;
    result.year = seasonOf(table, season);
    result.teams = League::readLeagueFile(
        leagueFile.isEmpty() ? ShippedData::path(League::shippedLeagueFile(result.year))
                             : leagueFile);
    const QHash<QString, QString> fieldTypes = homeFieldTypes(table, result.teams, result.year);
    for (League::Team &team : result.teams)
        team.fieldType = fieldTypes.value(team.name, team.fieldType);
    result.lines = readGames(table, result.teams, result.year);
    result.weeks = weeksOf(result.lines);
    return result;
}

void store(const LeagueDatabase &db, const Weeks &weeks)
{
    Recordset schedule(db, QStringLiteral("Schedule"));
    schedule.setIndex(QStringLiteral("Week"));
    ScopedTransaction transaction(db);
    for (auto it = weeks.constBegin(); it != weeks.constEnd(); ++it) {
        schedule.seek(it.key());
        ScheduleWeek::write(schedule, it.value());
    }
    transaction.commit();
}

void store(const LeagueDatabase &db, const Season &season)
{
    store(db, season.weeks);
    GameLines::store(db, season.lines);
}

} // namespace ScheduleImport
