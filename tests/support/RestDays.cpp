#include "RestDays.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace RestDays {

QVector<Rest> of(const QVector<Game> &games)
{
    QVector<int> byDate(games.size());
    std::iota(byDate.begin(), byDate.end(), 0);
    std::stable_sort(byDate.begin(), byDate.end(),
                     [&games](int a, int b) { return games.at(a).date < games.at(b).date; });
    QHash<QString, QDate> last;
    QVector<Rest> rest(games.size());
    const auto since = [&last](const QString &team, const QDate &date) -> std::optional<int> {
        const QDate before = last.value(team);
        if (!date.isValid() || !before.isValid())
            return std::nullopt;
        return int(before.daysTo(date));
    };
    for (const int i : byDate) {
        const Game &game = games.at(i);
        rest[i] = {since(game.away, game.date), since(game.home, game.date)};
        if (game.date.isValid()) {
            last.insert(game.away, game.date);
            last.insert(game.home, game.date);
        }
    }
    return rest;
}

} // namespace RestDays
