#include "ScheduleImport.h"

#include "store/CsvTable.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/WholeFile.h"

#include <QHash>
#include <algorithm>

namespace ScheduleImport {

namespace {

struct Row
{
    int line;
    bool postSeason;
    int week;
    QString awayCode;
    QString homeCode;
};

bool isPostSeasonRound(const QString &gameType)
{
    static const QStringList rounds = {QStringLiteral("WC"), QStringLiteral("DIV"),
                                       QStringLiteral("CON"), QStringLiteral("SB")};
    return rounds.contains(gameType);
}

} // namespace

Weeks parse(const QByteArray &bytes, const QString &source, const QVector<League::Team> &teams,
            std::optional<int> season)
{
    QHash<QString, QString> teamOfCode;
    for (const League::Team &team : teams)
        teamOfCode.insert(team.abbr, team.name);

    const QStringList required = {QStringLiteral("season"), QStringLiteral("game_type"),
                                  QStringLiteral("week"), QStringLiteral("away_team"),
                                  QStringLiteral("home_team")};
    const CsvTable table(bytes, source, required);
    const auto fail = [&](int line, const QString &why) { table.fail(line, why); };
    std::optional<int> fileSeason = season;
    QVector<Row> rows;
    for (const CsvTable::Row &csvRow : table.rows()) {
        const int lineNo = csvRow.line;
        const auto cell = [&](const QString &name) { return table.cell(csvRow, name); };

        bool ok = false;
        const int rowSeason = cell(QStringLiteral("season")).toInt(&ok);
        if (!ok)
            fail(lineNo, QStringLiteral("the season \"%1\" is not a year.")
                             .arg(CsvTable::shown(cell(QStringLiteral("season")))));
        if (season && rowSeason != *season)
            continue;
        if (!fileSeason)
            fileSeason = rowSeason;
        else if (rowSeason != *fileSeason)
            fail(lineNo, QStringLiteral("a game of season %1 after games of season %2; choose the "
                                        "season to import (--season YEAR).")
                             .arg(rowSeason)
                             .arg(*fileSeason));

        const QString gameType = cell(QStringLiteral("game_type"));
        const bool postSeason = isPostSeasonRound(gameType);
        if (!postSeason && gameType != QLatin1String("REG"))
            fail(lineNo, QStringLiteral("the game type \"%1\" is neither REG nor a play-off round "
                                        "(WC, DIV, CON, SB).")
                             .arg(CsvTable::shown(gameType)));
        const int week = cell(QStringLiteral("week")).toInt(&ok);
        if (!ok || week < 1)
            fail(lineNo, QStringLiteral("the week \"%1\" is not a week number.")
                             .arg(CsvTable::shown(cell(QStringLiteral("week")))));
        Row row{lineNo, postSeason, week, cell(QStringLiteral("away_team")),
                cell(QStringLiteral("home_team"))};
        for (const QString &code : {row.awayCode, row.homeCode}) {
            if (!teamOfCode.contains(code))
                fail(lineNo,
                     QStringLiteral("the team code \"%1\" is not an abbreviation of the league.")
                         .arg(CsvTable::shown(code)));
        }
        if (row.awayCode == row.homeCode)
            fail(lineNo, QStringLiteral("\"%1\" is both teams of this game.").arg(row.awayCode));
        rows << row;
    }
    if (rows.isEmpty())
        fail(table.lastLine(),
             season ? QStringLiteral("the file holds no games of season %1.").arg(*season)
                    : QStringLiteral("the file holds no games."));

    int lastRegularWeek = 0;
    QVector<int> postSeasonWeeks;
    for (const Row &row : rows) {
        if (!row.postSeason)
            lastRegularWeek = std::max(lastRegularWeek, row.week);
        else if (!postSeasonWeeks.contains(row.week))
            postSeasonWeeks << row.week;
    }
    std::sort(postSeasonWeeks.begin(), postSeasonWeeks.end());

    Weeks weeks;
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
        QVector<ScheduleWeek::Game> &games = weeks[week];
        if (games.size() == Schema::GamesPerWeek)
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
        games << ScheduleWeek::Game{teamOfCode.value(row.awayCode), teamOfCode.value(row.homeCode)};
    }
    return weeks;
}

Weeks readFile(const QString &path, const QVector<League::Team> &teams, std::optional<int> season)
{
    return parse(WholeFile::read(path, QStringLiteral("The schedule file")), path, teams, season);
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

} // namespace ScheduleImport
