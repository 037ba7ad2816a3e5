#include "SeasonPrior.h"

#include "lines/GameLines.h"
#include "schedule/ScheduleImport.h"
#include "store/CsvTable.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/ShippedData.h"
#include "store/TeamInfo.h"
#include "store/WholeFile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace SeasonPrior {

namespace {

bool hasPrior(const LeagueDatabase &db)
{
    return db.hasTable(QStringLiteral("prior"));
}

QVector<Entry> entriesOf(const Ratings::Prior &prior, const QString &source)
{
    QVector<Entry> entries;
    for (auto it = prior.cbegin(); it != prior.cend(); ++it)
        entries << Entry{it.key(), it.value(), source};
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.team < b.team; });
    return entries;
}

} // namespace

QVector<Entry> entries(const LeagueDatabase &db)
{
    if (!hasPrior(db))
        return {};
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT team, rating, source FROM prior ORDER BY rowid"));
    const QString context = QStringLiteral("reading the prior ratings");
    LeagueDatabase::exec(q, context);
    QVector<Entry> entries;
    while (LeagueDatabase::next(q, context))
        entries << Entry{q.value(0).toString(), q.value(1).toDouble(), q.value(2).toString()};
    return entries;
}

Ratings::Prior read(const LeagueDatabase &db)
{
    Ratings::Prior prior;
    for (const Entry &entry : entries(db))
        prior.insert(entry.team, entry.rating);
    return prior;
}

void write(const LeagueDatabase &db, const QVector<Entry> &entries)
{
    ScopedTransaction transaction(db);
    db.run(QStringLiteral("DELETE FROM prior"));
    QSqlQuery q =
        db.prepare(QStringLiteral("INSERT INTO prior (team, rating, source) VALUES (?, ?, ?)"));
    for (const Entry &entry : entries) {
        LeagueDatabase::bindAll(q, {entry.team, entry.rating, entry.source});
        LeagueDatabase::exec(q, QStringLiteral("storing the prior of %1").arg(entry.team));
    }
    transaction.commit();
}

QString currentCode(const QString &code)
{
    static const QHash<QString, QString> moved = {{QStringLiteral("OAK"), QStringLiteral("LV")},
                                                  {QStringLiteral("SD"), QStringLiteral("LAC")},
                                                  {QStringLiteral("STL"), QStringLiteral("LA")}};
    return moved.value(code, code);
}

Ratings::Prior regressed(const QVector<Ratings::Game> &games, int year, double kept)
{
    Ratings::Settings settings;
    settings.eraHomeEdge = Ratings::eraHomeEdge(year);
    Ratings::Prior prior = Ratings::LineModel(games, {}, settings).powers();
    for (double &rating : prior)
        rating *= kept;
    return prior;
}

QVector<Ratings::Game> gamesOf(const QByteArray &bytes, const QString &source,
                               const QVector<League::Team> &teams, int year)
{
    const QStringList columns = {QStringLiteral("season"),     QStringLiteral("away_team"),
                                 QStringLiteral("home_team"),  QStringLiteral("away_score"),
                                 QStringLiteral("home_score"), QStringLiteral("week")};
    const CsvTable table(bytes, source, columns);
    QHash<QString, QString> teamOfCode;
    for (const League::Team &team : teams)
        teamOfCode.insert(currentCode(team.abbr), team.name);
    const bool hasLocation = table.hasColumn(QStringLiteral("location"));
    QVector<Ratings::Game> games;
    for (const CsvTable::Row &row : table.rows()) {
        const auto cell = [&](const QString &column) { return table.cell(row, column); };
        if (cell(QStringLiteral("season")).toInt() != year)
            continue;
        bool awayOk = false;
        bool homeOk = false;
        const int awayScore = cell(QStringLiteral("away_score")).toInt(&awayOk);
        const int homeScore = cell(QStringLiteral("home_score")).toInt(&homeOk);
        const QString away = teamOfCode.value(currentCode(cell(QStringLiteral("away_team"))));
        const QString home = teamOfCode.value(currentCode(cell(QStringLiteral("home_team"))));
        if (!awayOk || !homeOk || away.isEmpty() || home.isEmpty())
            continue;
        Ratings::Game game{away, awayScore, home, homeScore, cell(QStringLiteral("week")).toInt()};
        game.neutral = hasLocation && cell(QStringLiteral("location")) == QLatin1String("Neutral");
        games << game;
    }
    return games;
}

QVector<Entry> fromScheduleFile(const QString &path, const QVector<League::Team> &teams, int year)
{
    const QVector<Ratings::Game> games = gamesOf(
        WholeFile::read(path, QStringLiteral("The schedule file"), ScheduleImport::MaxFileBytes),
        path, teams, year);
    if (games.isEmpty())
        return {};
    return entriesOf(regressed(games, year),
                     QStringLiteral("%1 season of %2").arg(year).arg(QFileInfo(path).fileName()));
}

QVector<Entry> fromSeasonFolder(const QString &folder, const QStringList &teams)
{
    const QString path = LeagueDatabase::pathIn(folder);
    if (!QFileInfo(path).isFile())
        throw KelvaroError(
            QStringLiteral("The folder \"%1\" holds no season (no %2 in it).")
                .arg(QDir::toNativeSeparators(folder), QLatin1String(LeagueDatabase::FileName)));
    const LeagueDatabase earlier({}, LeagueDatabase::Mode::ReadOnly, path);
    QVector<Ratings::Game> games = Ratings::scoreLog(earlier);
    games.removeIf([&teams](const Ratings::Game &game) {
        return !teams.contains(game.away) || !teams.contains(game.home);
    });
    if (games.isEmpty())
        return {};
    // A season whose games have no date takes the home edge of today's era.
    const int year = GameLines::seasonYear(earlier);
    const Ratings::Prior prior = regressed(games, year > 0 ? year : QDate::currentDate().year());
    const QString name = QDir(folder).dirName();
    return entriesOf(prior, year > 0 ? QStringLiteral("%1 season folder %2").arg(year).arg(name)
                                     : QStringLiteral("season folder %1").arg(name));
}

QVector<Entry> fromSource(const LeagueDatabase &db, const QString &path)
{
    QStringList teams;
    for (const Ratings::TeamRow &team : Ratings::teamRows(db, {}))
        teams << team.value(TeamInfo::teamName()).toString();
    const QFileInfo source(path);
    if (source.isDir()) {
        if (QFileInfo(LeagueDatabase::pathIn(path)).canonicalFilePath() ==
            QFileInfo(db.path()).canonicalFilePath())
            throw KelvaroError(QStringLiteral("\"%1\" is this season's own folder; its prior "
                                              "comes from the season before.")
                                   .arg(QDir::toNativeSeparators(path)));
        const QVector<Entry> entries = fromSeasonFolder(path, teams);
        if (entries.isEmpty())
            throw KelvaroError(QStringLiteral("The season in \"%1\" has no posted game of this "
                                              "season's teams.")
                                   .arg(QDir::toNativeSeparators(path)));
        return entries;
    }
    const int year = GameLines::seasonYear(db);
    if (year <= 0)
        throw KelvaroError(
            QStringLiteral(
                "This season's year is not known (none of its games has a date), so the season "
                "before it cannot be found in \"%1\"; take the prior from a season folder instead.")
                .arg(QDir::toNativeSeparators(path)));
    const QVector<League::Team> league =
        League::readLeagueFile(ShippedData::path(League::shippedLeagueFile(year)));
    QVector<Entry> entries = fromScheduleFile(path, league, year - 1);
    entries.removeIf([&teams](const Entry &entry) { return !teams.contains(entry.team); });
    if (entries.isEmpty())
        throw KelvaroError(QStringLiteral("\"%1\" has no scored game of the %2 season between "
                                          "this season's teams.")
                               .arg(QDir::toNativeSeparators(path))
                               .arg(year - 1));
    return entries;
}

} // namespace SeasonPrior
