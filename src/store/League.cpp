#include "League.h"

#include "KelvaroError.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace League {

QStringList divisionNames()
{
    return {QStringLiteral("AFC East"), QStringLiteral("AFC Central"), QStringLiteral("AFC West"),
            QStringLiteral("NFC East"), QStringLiteral("NFC Central"), QStringLiteral("NFC West")};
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
        return Counters{QStringLiteral("grasswin"), QStringLiteral("grasslosses"),
                        QStringLiteral("grassties")};
    if (fieldType == QLatin1String("Turf"))
        return Counters{QStringLiteral("turfwin"), QStringLiteral("turflosses"),
                        QStringLiteral("turfties")};
    return std::nullopt;
}

namespace {

// A team's name is also its series table's name, so it must not clash with the file's own names.
bool isReservedName(const QString &name)
{
    static const QStringList reserved = {
        QStringLiteral("teaminfo"), QStringLiteral("schedule"), QStringLiteral("scores"),
        QStringLiteral("this_weeks_games"), QStringLiteral("lineurl"), QStringLiteral("teamurl"),
        QStringLiteral("teamname"), QStringLiteral("week"), QStringLiteral("game")};
    const QString lower = name.toLower();
    return reserved.contains(lower) || lower.startsWith(QLatin1String("sqlite_"))
        || lower.endsWith(QLatin1String(" opponent"));
}

} // namespace

QVector<Team> parseLeague(const QByteArray &bytes, const QString &source)
{
    const auto fail = [&](int line, const QString &why) {
        throw KelvaroError(QStringLiteral("%1, line %2: %3").arg(source).arg(line).arg(why));
    };
    const QList<QByteArray> lines = bytes.split('\n');
    const QStringList required = {QStringLiteral("teamname"), QStringLiteral("abbr"),
                                  QStringLiteral("division"), QStringLiteral("fieldtype"),
                                  QStringLiteral("weatherurl")};
    QHash<QString, int> column;
    QVector<Team> teams;
    QSet<QString> names, abbrs;
    int headerWidth = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = QString::fromUtf8(lines.at(i));
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList cells = line.split(QLatin1Char(','));
        if (column.isEmpty()) {
            for (int c = 0; c < cells.size(); ++c)
                column.insert(cells.at(c).trimmed().toLower(), c);
            for (const QString &name : required) {
                if (!column.contains(name))
                    fail(lineNo, QStringLiteral("the header has no column \"%1\".").arg(name));
            }
            headerWidth = cells.size();
            continue;
        }
        if (cells.size() != headerWidth)
            fail(lineNo, QStringLiteral("%1 columns where the header has %2.").arg(cells.size()).arg(headerWidth));
        const auto cell = [&](const QString &name) { return cells.at(column.value(name)).trimmed(); };
        Team team{cell(required[0]), cell(required[1]), cell(required[2]), cell(required[3]),
                  cell(required[4])};
        if (team.name.isEmpty())
            fail(lineNo, QStringLiteral("the team name is empty."));
        if (team.name == noGame())
            fail(lineNo, QStringLiteral("\"No Game\" cannot be a team name."));
        if (team.name.size() > MaxNameLength)
            fail(lineNo, QStringLiteral("the team name \"%1\" is longer than %2 characters.")
                             .arg(team.name).arg(MaxNameLength));
        if (names.contains(team.name.toLower()))
            fail(lineNo, QStringLiteral("the team \"%1\" is listed twice.").arg(team.name));
        if (isReservedName(team.name))
            fail(lineNo, QStringLiteral("\"%1\" is the name of a table of the season database.").arg(team.name));
        if (team.abbr.isEmpty())
            fail(lineNo, QStringLiteral("the team \"%1\" has no abbreviation.").arg(team.name));
        if (abbrs.contains(team.abbr))
            fail(lineNo, QStringLiteral("the abbreviation \"%1\" is used twice.").arg(team.abbr));
        if (!divisionNames().contains(team.division))
            fail(lineNo, QStringLiteral("\"%1\" is not a division; use one of %2.")
                             .arg(team.division, divisionNames().join(QStringLiteral(", "))));
        if (!fieldTypes().contains(team.fieldType))
            fail(lineNo, QStringLiteral("the field type \"%1\" is neither \"Grass\" nor \"Turf\".")
                             .arg(team.fieldType));
        names.insert(team.name.toLower());
        abbrs.insert(team.abbr);
        teams << team;
    }
    if (column.isEmpty())
        fail(1, QStringLiteral("the file is empty."));
    if (teams.size() < 2)
        fail(lines.size(), QStringLiteral("a league needs at least two teams."));
    return teams;
}

QVector<Team> readLeagueFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KelvaroError(QStringLiteral("The league file \"%1\" cannot be read: %2")
                               .arg(path, file.errorString()));
    return parseLeague(file.readAll(), path);
}

} // namespace League
