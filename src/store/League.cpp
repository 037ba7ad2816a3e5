#include "League.h"

#include "CsvTable.h"
#include "KelvaroError.h"
#include "TeamInfo.h"
#include "WholeFile.h"

#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>

namespace League {

QStringList divisionNames()
{
    return {QStringLiteral("AFC East"),  QStringLiteral("AFC Central"), QStringLiteral("AFC West"),
            QStringLiteral("NFC East"),  QStringLiteral("NFC Central"), QStringLiteral("NFC West"),
            QStringLiteral("AFC North"), QStringLiteral("AFC South"),   QStringLiteral("NFC North"),
            QStringLiteral("NFC South")};
}

QStringList fieldTypes()
{
    return {QStringLiteral("Grass"), QStringLiteral("Turf")};
}

std::optional<Counters> divisionCounters(const QString &division)
{
    if (!divisionNames().contains(division))
        return std::nullopt;
    const QString stem = division.toLower().remove(QLatin1Char(' '));
    return Counters{stem + QStringLiteral("wins"), stem + QStringLiteral("losses"),
                    stem + QStringLiteral("ties")};
}

std::optional<Counters> surfaceCounters(const QString &fieldType)
{
    if (fieldType == QLatin1String("Grass"))
        return TeamInfo::grassRecord();
    if (fieldType == QLatin1String("Turf"))
        return TeamInfo::turfRecord();
    return std::nullopt;
}

namespace {

// A team's name is also its series table's name, so it must not clash with the file's own names.
bool isReservedName(const QString &name)
{
    // Tables and indexes share one set of names.
    static const QStringList reserved = {
        QStringLiteral("teaminfo"),  QStringLiteral("schedule"),
        QStringLiteral("scores"),    QStringLiteral("this_weeks_games"),
        QStringLiteral("lineurl"),   QStringLiteral("teamurl"),
        QStringLiteral("teamname"),  QStringLiteral("week"),
        QStringLiteral("game"),      QStringLiteral("teamurl_teamname"),
        QStringLiteral("lines"),     QStringLiteral("lines_game"),
        QStringLiteral("boxscores"), QStringLiteral("boxscores_slot")};
    const QString lower = name.toLower();
    return reserved.contains(lower) || lower.startsWith(QLatin1String("sqlite_")) ||
           lower.endsWith(QLatin1String(" opponent"));
}

// A weather address is opened in the user's browser, so only a web page may stand there.
bool isWebAddressOrEmpty(const QString &text)
{
    if (text.isEmpty())
        return true;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

QVector<Team> parseLeague(const QByteArray &bytes, const QString &source)
{
    const QStringList required = {QStringLiteral("teamname"), QStringLiteral("abbr"),
                                  QStringLiteral("division"), QStringLiteral("fieldtype"),
                                  QStringLiteral("weatherurl")};
    const CsvTable table(bytes, source, required);
    QVector<Team> teams;
    QSet<QString> names;
    QHash<QString, QString> abbrs; // lower case -> as written
    for (const CsvTable::Row &row : table.rows()) {
        const auto fail = [&](const QString &why) { table.fail(row.line, why); };
        const auto cell = [&](int column) { return table.cell(row, required.at(column)); };
        const Team team{cell(0), cell(1), cell(2), cell(3), cell(4)};
        if (team.name.isEmpty())
            fail(QStringLiteral("the team name is empty."));
        // A direction override or a zero-width space makes two names look alike, or one look
        // like another.
        if (const QString hidden = CsvTable::hiddenCharacter(team.name); !hidden.isEmpty())
            fail(QStringLiteral("the team name \"%1\" holds %2.")
                     .arg(CsvTable::shown(team.name), hidden));
        if (team.name == noGame())
            fail(QStringLiteral("\"No Game\" cannot be a team name."));
        if (team.name.size() > MaxNameLength)
            fail(QStringLiteral("the team name \"%1\" is longer than %2 characters.")
                     .arg(CsvTable::shown(team.name))
                     .arg(MaxNameLength));
        if (names.contains(team.name.toLower()))
            fail(
                QStringLiteral("the team \"%1\" is listed twice.").arg(CsvTable::shown(team.name)));
        if (isReservedName(team.name))
            fail(QStringLiteral("\"%1\" is the name of a table of the season database.")
                     .arg(CsvTable::shown(team.name)));
        if (team.abbr.isEmpty())
            fail(QStringLiteral("the team \"%1\" has no abbreviation.")
                     .arg(CsvTable::shown(team.name)));
        if (const QString hidden = CsvTable::hiddenCharacter(team.abbr); !hidden.isEmpty())
            fail(QStringLiteral("the abbreviation \"%1\" holds %2.")
                     .arg(CsvTable::shown(team.abbr), hidden));
        if (team.abbr.size() > MaxAbbrLength)
            fail(QStringLiteral("the abbreviation \"%1\" is longer than %2 characters.")
                     .arg(CsvTable::shown(team.abbr))
                     .arg(MaxAbbrLength));
        // A schedule names teams by these codes, so BUF and buf would be one team to a reader.
        if (const auto other = abbrs.constFind(team.abbr.toLower()); other != abbrs.cend())
            fail(other.value() == team.abbr
                     ? QStringLiteral("the abbreviation \"%1\" is used twice.").arg(team.abbr)
                     : QStringLiteral("the abbreviation \"%1\" differs from \"%2\" only in case.")
                           .arg(team.abbr, other.value()));
        if (!divisionNames().contains(team.division))
            fail(QStringLiteral("\"%1\" is not a division; use one of %2.")
                     .arg(CsvTable::shown(team.division),
                          divisionNames().join(QStringLiteral(", "))));
        if (!fieldTypes().contains(team.fieldType))
            fail(QStringLiteral("the field type \"%1\" is neither \"Grass\" nor \"Turf\".")
                     .arg(CsvTable::shown(team.fieldType)));
        if (!isWebAddressOrEmpty(team.weatherUrl))
            fail(QStringLiteral(
                     "the weather address \"%1\" of \"%2\" is not an http or https address.")
                     .arg(CsvTable::shown(team.weatherUrl), CsvTable::shown(team.name)));
        names.insert(team.name.toLower());
        abbrs.insert(team.abbr.toLower(), team.abbr);
        teams << team;
    }
    if (teams.size() < 2)
        table.fail(table.lastLine(), QStringLiteral("a league needs at least two teams."));
    return teams;
}

QVector<Team> readLeagueFile(const QString &path)
{
    return parseLeague(WholeFile::read(path, QStringLiteral("The league file"), MaxFileBytes),
                       path);
}

QString shippedLeagueFile(std::optional<int> season)
{
    // The first season of each set of teams: Houston and the eight divisions, the Rams in Los
    // Angeles, the Chargers too, then Las Vegas.
    static const struct
    {
        int from;
        const char *file;
    } eras[] = {{2020, "leagues/2020-today.csv"},
                {2017, "leagues/2017-2019.csv"},
                {2016, "leagues/2016.csv"},
                {2002, "leagues/2002-2015.csv"},
                {FirstSeason, "leagues/1999-2001.csv"}};
    for (const auto &era : eras) {
        if (!season || *season >= era.from)
            return QString::fromLatin1(era.file);
    }
    throw KelvaroError(QStringLiteral("No league is shipped for the season %1; the seasons from %2 "
                                      "on have one. Give a league file of your own.")
                           .arg(*season)
                           .arg(FirstSeason));
}

} // namespace League
