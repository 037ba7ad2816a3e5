#pragma once

#include "entry/BoxScore.h"
#include "entry/SpreadCounters.h"
#include "store/Schema.h"
#include "store/SeasonProgress.h"

// What the crash poster keys in, on a season whose every slot of every week is filled.

// The spread answer for game `game` of week `week`, all three in turn.
inline SpreadCounters::Answer crashAnswerFor(int week, int game)
{
    return SpreadCounters::Answer((week + game) % 3);
}

// The cursor naming the index-th game of the season, and back.
inline SeasonCursor crashCursorOf(int index)
{
    return {qint16(index / Schema::GamesPerWeek + 1), qint16(index % Schema::GamesPerWeek + 1)};
}
inline int crashIndexOf(SeasonCursor cursor)
{
    return (cursor.week - 1) * Schema::GamesPerWeek + cursor.game - 1;
}

// A box score that depends only on the slot, ties included; the corrected one differs in every
// figure and in the result.
enum class CrashBox { AsTyped, Corrected };
inline BoxScore::Game crashBoxScore(qint16 week, qint16 game, const QString &away,
                                    const QString &home, CrashBox which)
{
    const int shift = which == CrashBox::Corrected ? 17 : 0;
    BoxScore::Game box;
    box.away = away;
    box.home = home;
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t stat = 0; stat < BoxScore::StatCount; ++stat)
            box.sides[side].stats[stat] =
                qint16((week * 7 + game * 3 + int(stat * (side + 2)) + shift * int(side + 1)) % 45);
        box.sides[side].possessionSeconds = (side == 0 ? 1800 + game : 1800 - game) + shift;
    }
    return box;
}
