#pragma once

#include "entry/SpreadCounters.h"

// The spread answer the crash poster gives for game `game` of week `week`, all three in turn.
inline SpreadCounters::Answer crashAnswerFor(int week, int game)
{
    return SpreadCounters::Answer((week + game) % 3);
}
