#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// Days since each side's last game: a bye is 14, a game after a Thursday one 3 or 4. The
// walk-forward test measures what rest would add to our lines, which leave it out.
namespace RestDays {

struct Game
{
    QString away;
    QString home;
    QDate date; // invalid when the schedule gives none
};

struct Rest
{
    std::optional<int> away; // none for a team's first game, or a game without a date
    std::optional<int> home;
};

// Each game's rest in the order given; games are taken in order of their dates.
QVector<Rest> of(const QVector<Game> &games);

} // namespace RestDays
