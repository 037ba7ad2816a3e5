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

bool isEmpty(const Game &game)
{
    return game.away == League::noGame() && game.home == League::noGame();
}

std::optional<Refusal> gapOrOneSide(const QVector<Game> &games)
{
    int firstEmpty = 0;
    for (int g = 0; g < games.size(); ++g) {
        const int game = g + 1;
        const Game &slot = games.at(g);
        if (isEmpty(slot)) {
            if (!firstEmpty)
                firstEmpty = game;
            continue;
        }
        const bool awayMissing = slot.away == League::noGame();
        if (awayMissing || slot.home == League::noGame())
            return Refusal{
                game, awayMissing ? Side::Away : Side::Home,
                QStringLiteral("Game %1 has %2 team but no %3 team: pick both teams, "
                               "or leave both boxes empty. Nothing was saved.")
                    .arg(game)
                    .arg(awayMissing ? QStringLiteral("a home") : QStringLiteral("an away"),
                         sideName(awayMissing ? Side::Away : Side::Home))};
        if (firstEmpty)
            return Refusal{firstEmpty, Side::Away,
                           QStringLiteral("Game %1 follows the empty game %2: fill game %2 or move "
                                          "game %1 up.")
                               .arg(game)
                               .arg(firstEmpty)};
    }
    return std::nullopt;
}

std::optional<Refusal> postedChanged(const QVector<Game> &games, const QHash<int, Game> &posted)
{
    for (auto it = posted.cbegin(); it != posted.cend(); ++it) {
        const int game = it.key();
        const Game shown = game <= games.size() ? games.at(game - 1) : Game{};
        if (shown.away == it.value().away && shown.home == it.value().home)
            continue;
        return Refusal{game, shown.away == it.value().away ? Side::Home : Side::Away,
                       QStringLiteral("Game %1 (%2 at %3) has been posted, so its teams stay as "
                                      "they are. Correct or remove it under \"Posted Games…\" "
                                      "first.")
                           .arg(game)
                           .arg(it.value().away, it.value().home)};
    }
    return std::nullopt;
}

} // namespace

std::optional<Refusal> refusal(const QVector<Game> &games, const QStringList &teams,
                               const QHash<int, Game> &posted)
{
    if (auto changed = postedChanged(games, posted))
        return changed;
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
    return gapOrOneSide(games);
}

namespace {

// A season of an earlier format, read without being upgraded, has fifteen slots.
int slotCount(const Recordset &schedule)
{
    return std::min(Schema::GamesPerWeek, int(schedule.fieldNames().size() - 1) / 2);
}

} // namespace

QVector<Game> read(const Recordset &schedule)
{
    QVector<Game> games;
    for (int g = 1; g <= slotCount(schedule); ++g)
        games << Game{schedule.text(Schema::awayField(g)), schedule.text(Schema::homeField(g))};
    return games;
}

QVector<Game> readWeek(Recordset &schedule, qint16 week)
{
    schedule.setIndex(QStringLiteral("Week"));
    // The week's slots are read with the seek, in one statement rather than one a field.
    schedule.seek(week, Schema::scheduleFields().mid(1, 2 * slotCount(schedule)));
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
