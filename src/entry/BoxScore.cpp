#include "BoxScore.h"

#include "store/League.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace BoxScore {

namespace {

struct BoxPair
{
    Stat stat;
    const char *away;
    const char *home;
    int row;
};

// Top to bottom as the form shows them, which is Stat order; the time of possession last.
constexpr BoxPair pairs[] = {
    {Score, "AwayScore", "HomeScores", 0},
    {FirstDowns, "AwayFirstDowns", "HomeFirstDowns", 1},
    {Rushes, "AwayRushes", "HomeRushes", 2},
    {RushesYards, "AwayRushesYards", "HomeRushesYards", 2},
    {Passing, "AwayPassing", "HomePassing", 3},
    {PuntReturns, "AwayPuntReturns", "HomePuntReturns", 4},
    {PuntYards, "AwayPuntYards", "HomePuntYards", 4},
    {Kickoff, "AwayKickoff", "HomeKickoff", 5},
    {KickoffYards, "AwayKickoffYards", "HomeKickoffYards", 5},
    {IntReturns, "AwayInt", "HomeInt", 6},
    {IntYards, "AwayIntYards", "HomeIntYards", 6},
    {Completions, "AwayComp", "HomeComp", 7},
    {Attempts, "AwayAtt", "HomeAtt", 7},
    {Interceptions, "AwayInterceptions", "HomeInterceptions", 7},
    {Sacked, "AwaySacked", "HomeSacked", 8},
    {SackedYards, "AwaySackedYards", "HomeSackedYards", 8},
    {Punts, "AwayPunts", "HomePunts", 9},
    {Fumbles, "AwayFumbles", "HomeFumbles", 10},
    {FumblesLost, "AwayLost", "HomeLost", 10},
    {Penalties, "AwayPenalties", "HomePenalties", 11},
    {PenaltyYards, "AwayPenaltyYards", "HomePenaltyYards", 11},
    {TimeOfPossession, "MaskEdBox1", "MaskEdBox2", 12},
};

static_assert(inStatOrder(pairs), "a pair of boxes per figure, in the order of the figures");

Box boxOf(const BoxPair &pair, Side side)
{
    return Box{QString::fromLatin1(side == Away ? pair.away : pair.home), side, pair.stat,
               pair.row};
}

QString label(const Box &box, const QString &team)
{
    return QStringLiteral("%1 (%2)").arg(rows().at(box.row).name, team);
}

std::optional<QString> readNumber(const Box &box, const QString &text, const QString &team,
                                  qint16 &out)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    const bool mayBeNegative = figures[box.stat].mayBeNegative;
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        return QStringLiteral("%1: \"%2\" is not a whole number.").arg(label(box, team), text);
    if (trimmed.startsWith(QLatin1Char('-')) && !mayBeNegative)
        return QStringLiteral("%1: \"%2\" cannot be below 0.").arg(label(box, team), text);
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    constexpr qint64 max = std::numeric_limits<qint16>::max();
    constexpr qint64 min = std::numeric_limits<qint16>::min();
    if (!ok || value > max || value < min)
        return QStringLiteral("%1: \"%2\" is out of range (%3 to %4).")
            .arg(label(box, team), text)
            .arg(mayBeNegative ? min : 0)
            .arg(max);
    out = qint16(value);
    return std::nullopt;
}

std::optional<QString> readTime(const Box &box, const QString &text, const QString &team,
                                int &seconds)
{
    static const QRegularExpression mmss(QStringLiteral("^([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = mmss.match(text);
    if (!match.hasMatch())
        return QStringLiteral("%1: \"%2\" is not a time in minutes and seconds (mm:ss).")
            .arg(label(box, team), text);
    const int minutes = match.captured(1).toInt();
    const int secs = match.captured(2).toInt();
    if (minutes > 59 || secs > 59)
        return QStringLiteral("%1: \"%2\" has more than 59 minutes or seconds.")
            .arg(label(box, team), text);
    seconds = minutes * 60 + secs;
    return std::nullopt;
}

QString clock(int seconds)
{
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// "1 interception", "2 interceptions".
QString counted(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// Past these a figure is more likely a slip of the keys than a record.
struct Bound
{
    Stat stat;
    int most;
    const char *what;
};
constexpr Bound bounds[] = {{Score, 99, "points"},
                            {FirstDowns, 50, "first downs"},
                            {RushesYards, 500, "rushing yards"},
                            {Passing, 700, "passing yards"}};
constexpr int LeastPossession = 10 * 60;
constexpr int MostPossession = 50 * 60;

QStringList slipsOf(const Game &game)
{
    QStringList slips;
    for (const Side side : {Away, Home}) {
        const Side other = opponent(side);
        const auto &own = game.sides[side].stats;
        const auto &theirs = game.sides[other].stats;
        for (const Bound &bound : bounds) {
            if (own[bound.stat] > bound.most)
                slips << QStringLiteral("%1 has %2 %3, more than the %4 any game has had.")
                             .arg(game.team(side))
                             .arg(own[bound.stat])
                             .arg(QLatin1String(bound.what))
                             .arg(bound.most);
        }
        const int possession = game.sides[side].possessionSeconds;
        if (possession < LeastPossession || possession > MostPossession)
            slips << QStringLiteral("%1 had the ball for %2, not between %3 and %4.")
                         .arg(game.team(side), clock(possession), clock(LeastPossession),
                              clock(MostPossession));
        if (own[Interceptions] != theirs[IntReturns])
            slips << QStringLiteral("%1 threw %2, but %3 has %4.")
                         .arg(game.team(side),
                              counted(own[Interceptions], "interception", "interceptions"),
                              game.team(other),
                              counted(theirs[IntReturns], "interception return",
                                      "interception returns"));
        if (own[Completions] > own[Attempts])
            slips << QStringLiteral("%1 has %2 in %3.")
                         .arg(game.team(side),
                              counted(own[Completions], "completion", "completions"),
                              counted(own[Attempts], "attempt", "attempts"));
        if (own[FumblesLost] > own[Fumbles])
            slips << QStringLiteral("%1 lost %2 of %3.")
                         .arg(game.team(side), counted(own[FumblesLost], "fumble", "fumbles"))
                         .arg(own[Fumbles]);
    }
    const int total = game.sides[Away].possessionSeconds + game.sides[Home].possessionSeconds;
    if (total < 60 * 60 || total > 75 * 60)
        slips << QStringLiteral(
                     "The two times of possession add up to %1, not between 60:00 and 75:00.")
                     .arg(clock(total));
    return slips;
}

} // namespace

const QVector<Row> &rows()
{
    static const QVector<Row> all = {
        {QStringLiteral("Label6"), QStringLiteral("Score"), 65, 600},
        {QStringLiteral("Label1"), QStringLiteral("First Downs"), 55, 960},
        {QStringLiteral("Label2"), QStringLiteral("Rushes-Yards"), 51, 1320},
        {QStringLiteral("Label3"), QStringLiteral("Passing"), 61, 1680},
        {QStringLiteral("Label4"), QStringLiteral("Punt Returns"), 53, 2040},
        {QStringLiteral("Label5"), QStringLiteral("Kickoff Returns"), 49, 2400},
        {QStringLiteral("Label12"), QStringLiteral("Interception Returns"), 40, 2760},
        {QStringLiteral("Label7"), QStringLiteral("Comp-Att-Int"), 54, 3120},
        {QStringLiteral("Label8"), QStringLiteral("Sacked-Yards Lost"), 42, 3480},
        {QStringLiteral("Label9"), QStringLiteral("Punts"), 65, 3840},
        {QStringLiteral("Label10"), QStringLiteral("Fumbles-Lost"), 52, 4200},
        {QStringLiteral("Label11"), QStringLiteral("Penalties-Yards"), 47, 4560},
        {QStringLiteral("Label13"), QStringLiteral("Time of Possession"), 41, 4920},
    };
    return all;
}

const QVector<Box> &boxes()
{
    static const QVector<Box> chain = [] {
        // Both scores first, then the away column, then the home column.
        QVector<Box> order = {boxOf(pairs[0], Away), boxOf(pairs[0], Home)};
        for (const Side side : {Away, Home}) {
            for (size_t i = 1; i < std::size(pairs); ++i)
                order << boxOf(pairs[i], side);
        }
        return order;
    }();
    return chain;
}

QString caption(const Row &row)
{
    return row.name + QString(row.periods, QLatin1Char('.'));
}

namespace {

bool holds(const Box &box, Figures figures)
{
    return figures == Figures::All || box.stat == Score;
}

bool isBlank(const Box &box, const QString &text)
{
    return box.stat == TimeOfPossession ? text == emptyTime() : text.isEmpty();
}

} // namespace

bool scoresAloneTyped(const QHash<QString, QString> &texts)
{
    return std::all_of(boxes().cbegin(), boxes().cend(), [&](const Box &box) {
        return holds(box, Figures::ScoresAlone) || isBlank(box, texts.value(box.name));
    });
}

Reading read(const QHash<QString, QString> &texts, const QString &away, const QString &home,
             Figures figures)
{
    Reading reading;
    reading.game.away = away;
    reading.game.home = home;
    for (const Box &box : boxes()) {
        if (!holds(box, figures))
            continue;
        const QString text = texts.value(box.name);
        if (isBlank(box, text)) {
            reading.problem =
                Problem{Problem::Blank, box.name,
                        QStringLiteral("You have left a blank entry please fix and try again!") +
                            QChar(13)};
            return reading;
        }
    }
    for (const Box &box : boxes()) {
        if (!holds(box, figures))
            continue;
        const QString text = texts.value(box.name);
        const QString &team = reading.game.team(box.side);
        TeamLine &line = reading.game.sides[box.side];
        const std::optional<QString> bad = box.stat == TimeOfPossession
                                               ? readTime(box, text, team, line.possessionSeconds)
                                               : readNumber(box, text, team, line.stats[box.stat]);
        if (bad) {
            reading.problem = Problem{Problem::BadEntry, box.name, *bad};
            return reading;
        }
    }
    if (away == League::noGame() || home == League::noGame()) {
        reading.problem =
            Problem{Problem::NoGame, QString(),
                    QStringLiteral("There is no game Scheduled!! Please go to Maintenace, "
                                   "Input Schedule") +
                        QChar(13) + QStringLiteral("to insert the Schedule!")};
        return reading;
    }
    // The checks of a whole box score; the scores alone have none.
    if (figures == Figures::All)
        reading.slips = slipsOf(reading.game);
    return reading;
}

QHash<QString, QString> texts(const Game &game, Figures figures)
{
    QHash<QString, QString> out;
    for (const Box &box : boxes()) {
        if (!holds(box, figures)) {
            out.insert(box.name, QString());
            continue;
        }
        const TeamLine &line = game.sides[box.side];
        out.insert(box.name, box.stat == TimeOfPossession ? clock(line.possessionSeconds)
                                                          : QString::number(line.stats[box.stat]));
    }
    return out;
}

} // namespace BoxScore
