#include "BoxCounters.h"

namespace BoxCounters {

namespace {

// The ledger reads a side's figures by their place.
static_assert(inStatOrder(figures), "a figure per Stat, in Stat order, the time last");

// A field counted twice would be fed twice; two rows of the same figure, whose and games would
// make fieldOf ambiguous.
constexpr bool countersDistinct()
{
    for (size_t i = 0; i < std::size(counters); ++i) {
        const Counter &a = counters[i];
        if (a.stat >= StatCount)
            return false;
        for (size_t j = i + 1; j < std::size(counters); ++j) {
            const Counter &b = counters[j];
            if (a.field == b.field ||
                (a.stat == b.stat && a.whose == b.whose && a.games == b.games))
                return false;
        }
    }
    return true;
}
static_assert(countersDistinct(), "each counter its own field and its own figure");

} // namespace

const QStringList &fields()
{
    static const QStringList all = [] {
        QStringList names;
        for (const Counter &counter : counters)
            names << toQString(counter.field);
        return names;
    }();
    return all;
}

} // namespace BoxCounters
