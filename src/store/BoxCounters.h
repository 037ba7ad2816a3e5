#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string_view>

// The figures of a box score and the teaminfo counters they feed, each named once here. The
// boxscores and teaminfo fields, the posting and the verification come from these two tables,
// and the form's boxes are checked against them; a new counter is a row of `counters` and the
// upgrade step that adds its field to older seasons.
namespace BoxCounters {

// A side's figures, in the order of the form's rows.
enum Stat {
    Score,
    FirstDowns,
    Rushes,
    RushesYards,
    Passing,
    PuntReturns,
    PuntYards,
    Kickoff,
    KickoffYards,
    IntReturns,
    IntYards,
    Completions,
    Attempts,
    Interceptions,
    Sacked,
    SackedYards,
    Punts,
    Fumbles,
    FumblesLost,
    Penalties,
    PenaltyYards,
    StatCount,
    TimeOfPossession = StatCount // a clock, not a count: it feeds the average, not a counter
};

struct Figure
{
    Stat stat;
    std::string_view column; // a boxscores field is the side ("away", "home") and this
    bool mayBeNegative;      // yards gained can be; counts and yards lost cannot
};

// In Stat order, one per Stat and the time of possession (in seconds) last.
inline constexpr Figure figures[] = {
    {Score, "score", false},
    {FirstDowns, "firstdowns", false},
    {Rushes, "rushes", false},
    {RushesYards, "rushesyards", true},
    {Passing, "passing", true},
    {PuntReturns, "puntreturns", false},
    {PuntYards, "puntyards", true},
    {Kickoff, "kickoff", false},
    {KickoffYards, "kickoffyards", true},
    {IntReturns, "int", false},
    {IntYards, "intyards", true},
    {Completions, "comp", false},
    {Attempts, "att", false},
    {Interceptions, "interceptions", false},
    {Sacked, "sacked", false},
    {SackedYards, "sackedyards", false},
    {Punts, "punts", false},
    {Fumbles, "fumbles", false},
    {FumblesLost, "lost", false},
    {Penalties, "penalties", false},
    {PenaltyYards, "penaltyyards", false},
    {TimeOfPossession, "top", false},
};

// Whether `table` has a row per figure, in Stat order and the time last.
template <typename Row, size_t N> constexpr bool inStatOrder(const Row (&table)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (table[i].stat != Stat(i))
            return false;
    }
    return N == size_t(StatCount) + 1;
}

// Whose figure a counter adds up, and in which of the team's games: the points of the games
// posted with their box scores set against the yards, which only those games give.
enum class Whose { Own, Opponent };
enum class Games { All, Away, Home, WithBoxScore };

struct Counter
{
    std::string_view field; // teaminfo's, spelled as the seasons have it
    Whose whose;
    Stat stat;
    Games games = Games::All;
};

// In the order of their teaminfo fields. A team recovers the fumbles its opponent lost.
inline constexpr Counter counters[] = {
    {"pointsfor", Whose::Own, Score},
    {"pointsagainst", Whose::Opponent, Score},
    {"pointsforaway", Whose::Own, Score, Games::Away},
    {"pointsagainstaway", Whose::Opponent, Score, Games::Away},
    {"pointsforhome", Whose::Own, Score, Games::Home},
    {"pointsagainsthome", Whose::Opponent, Score, Games::Home},
    {"firstdowns", Whose::Own, FirstDowns},
    {"firstdownsagainst", Whose::Opponent, FirstDowns},
    {"offrushes", Whose::Own, Rushes},
    {"offrushingyards", Whose::Own, RushesYards},
    {"defrushes", Whose::Opponent, Rushes},
    {"defrushingyards", Whose::Opponent, RushesYards},
    {"passing", Whose::Own, Passing},
    {"passingagainst", Whose::Opponent, Passing},
    {"puntreturns", Whose::Own, PuntReturns},
    {"puntreturnyards", Whose::Own, PuntYards},
    {"kickoffreturns", Whose::Own, Kickoff},
    {"kickoffreturnyards", Whose::Own, KickoffYards},
    {"intmade", Whose::Own, IntReturns},
    {"intreturnyards", Whose::Own, IntYards},
    {"completions", Whose::Own, Completions},
    {"attempts", Whose::Own, Attempts},
    {"passingattemptsagainst", Whose::Opponent, Attempts},
    {"int", Whose::Own, Interceptions},
    {"sacked", Whose::Own, Sacked},
    {"sacksyardslost", Whose::Own, SackedYards},
    {"sacksgained", Whose::Opponent, Sacked},
    {"punts", Whose::Own, Punts},
    {"fumbles", Whose::Own, Fumbles},
    {"fumbleslost", Whose::Own, FumblesLost},
    {"fumblesrecovered", Whose::Opponent, FumblesLost},
    {"penalties", Whose::Own, Penalties},
    {"yardspenalized", Whose::Own, PenaltyYards},
    {"boxscorepointsfor", Whose::Own, Score, Games::WithBoxScore},
    {"boxscorepointsagainst", Whose::Opponent, Score, Games::WithBoxScore},
};

inline QString toQString(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The field of the counter of `whose` figure `stat` over all games; empty when none is.
constexpr std::string_view fieldOf(Stat stat, Whose whose)
{
    for (const Counter &counter : counters) {
        if (counter.stat == stat && counter.whose == whose && counter.games == Games::All)
            return counter.field;
    }
    return {};
}

// For a caller that reads one counter by name: no such counter does not compile.
template <Stat stat, Whose whose> QString field()
{
    constexpr std::string_view name = fieldOf(stat, whose);
    static_assert(!name.empty(), "no counter adds up this figure");
    return toQString(name);
}

// The fields of `counters`, in their order.
const QStringList &fields();

} // namespace BoxCounters
