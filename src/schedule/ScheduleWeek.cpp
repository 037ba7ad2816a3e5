#include "ScheduleWeek.h"

#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QHash>
#include <algorithm>

namespace ScheduleWeek {

QString pick(const QString &typed, const QStringList &teams)
{
    if (typed.isEmpty())
        return League::noGame();
    if (typed.compare(League::noGame(), Qt::CaseInsensitive) == 0)
        return League::noGame();
    for (const QString &team : teams) {
        if (typed.compare(team, Qt::CaseInsensitive) == 0)
            return team;
    }
    return typed;
}

namespace {

QString sideName(Side side)
{
    return side == Side::Away ? QStringLiteral("away") : QStringLiteral("home");
}

} // namespace

std::optional<Refusal> refusal(const QVector<Game> &games, const QStringList &teams)
{
    QHash<QString, int> gameOf; // team -> the game it was first picked in
    for (int g = 0; g < games.size(); ++g) {
        const int game = g + 1;
        for (const Side side : {Side::Away, Side::Home}) {
            const QString &name = side == Side::Away ? games.at(g).away : games.at(g).home;
            if (name == League::noGame())
                continue;
            if (!teams.contains(name))
                return Refusal{
                    game, side,
                    QStringLiteral("Game %1, %2 team: \"%3\" is not a team of the league. "
                                   "Pick a team from the list, or leave the box empty "
                                   "for \"No Game\". Nothing was saved.")
                        .arg(game)
                        .arg(sideName(side), name)};
            const auto first = gameOf.constFind(name);
            if (first == gameOf.constEnd()) {
                gameOf.insert(name, game);
                continue;
            }
            const QString where =
                first.value() == game
                    ? QStringLiteral("as both teams of game %1").arg(game)
                    : QStringLiteral("in game %1 and in game %2").arg(first.value()).arg(game);
            return Refusal{game, side,
                           QStringLiteral("\"%1\" is picked %2. A team plays once a week. "
                                          "Nothing was saved.")
                               .arg(name, where)};
        }
    }
    return std::nullopt;
}

QVector<Game> read(const Recordset &schedule)
{
    // A season of an earlier format, read without being upgraded, has fifteen slots.
    const int slotCount = std::min(Schema::GamesPerWeek, int(schedule.fieldNames().size() - 1) / 2);
    QVector<Game> games;
    for (int g = 1; g <= slotCount; ++g)
        games << Game{schedule.text(Schema::awayField(g)), schedule.text(Schema::homeField(g))};
    return games;
}

QVector<Game> readWeek(Recordset &schedule, qint16 week)
{
    schedule.setIndex(QStringLiteral("Week"));
    schedule.seek(week);
    return schedule.hasCurrentRow() ? read(schedule) : QVector<Game>();
}

void write(Recordset &schedule, const QVector<Game> &games)
{
    if (games.size() > Schema::GamesPerWeek)
        throw KelvaroError(QStringLiteral("A week holds at most %1 games, not %2.")
                               .arg(Schema::GamesPerWeek)
                               .arg(games.size()));
    schedule.edit();
    for (int g = 1; g <= Schema::GamesPerWeek; ++g) {
        const Game game =
            g <= games.size() ? games.at(g - 1) : Game{League::noGame(), League::noGame()};
        schedule.setValue(Schema::awayField(g), game.away);
        schedule.setValue(Schema::homeField(g), game.home);
    }
    schedule.update();
}

} // namespace ScheduleWeek
