/*
 * Reads a CSV file of box scores into a plan, posts the plan's games to the season, and writes the
 * posted games back out under the same headings. The reader settles which season of the file is
 * meant, finds the schedule slot of a played game, puts its figures through the form's own checks
 * and compares it with what is already posted; the first fault ends the reading, before anything
 * is posted. post() then works through the plan by week and slot, asking the database afresh how
 * far a game has come, and finally sets the season's cursor to the first open slot.
 */
#include "BoxScoreFile.h"

#include "SeasonLedger.h"

#include "lines/GameLines.h"
#include "schedule/ScheduleWeek.h"
#include "store/CsvTable.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/SeasonBackup.h"
#include "store/SeasonFiles.h"
#include "store/SeasonProgress.h"
#include "store/ShippedData.h"
#include "store/TeamInfo.h"
#include "store/WholeFile.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace BoxScoreFile {

namespace {

using namespace BoxScore;

// These four columns place a game. A file must have them to be read, and write() puts them first
// in this order.
const QString SeasonHeading = QStringLiteral("season");
const QString WeekHeading = QStringLiteral("week");
const QString AwayTeamHeading = QStringLiteral("away_team");
const QString HomeTeamHeading = QStringLiteral("home_team");

QString sideName(Side side)
{
    return side == Away ? QStringLiteral("away") : QStringLiteral("home");
}

// Ties a box of the form to its column, such as "away_" and the figure's column name. Reading
// looks cells up by it, and messages name the cell at fault by it.
QString headingOf(const Box &box)
{
    return sideName(box.side) + QLatin1Char('_') + toQString(figures[box.stat].column);
}

// An empty cell, or nflverse's mark of a figure not known yet.
bool isBlank(const QString &cell)
{
    // The match is exact: "na" counts as a given figure and is then refused as no number.
    return cell.isEmpty() || cell == QLatin1String("NA");
}

// The schedule, by week, and who plays in each slot.
struct Schedule
{
    QHash<int, QVector<ScheduleWeek::Game>> weeks;

    // Reads the weeks once, so that the lookups for the rows of a file need no further queries. It
    // is a snapshot: a schedule changed afterwards is not seen.
    explicit Schedule(const LeagueDatabase &db)
    {
        Recordset schedule(db, QStringLiteral("Schedule"));
        for (int week = 1; week <= Schema::ScheduleWeeks; ++week)
            weeks.insert(week, ScheduleWeek::readWeek(schedule, qint16(week)));
    }
    // The slot (from 1) of the game; 0 when the week has no such game.
    qint16 slotOf(int week, const QString &away, const QString &home) const
    {
        // A week outside the schedule gives an empty list and so 0. thisSeason() relies on this,
        // as a week text that is no number turns into week 0.
        const QVector<ScheduleWeek::Game> games = weeks.value(week);
        for (int i = 0; i < games.size(); ++i) {
            // The sides count: the same two teams with home and away swapped are not this game.
            if (games.at(i).away == away && games.at(i).home == home)
                return qint16(i + 1);
        }
        return 0;
    }
};

// Team names as the season has them; the codes of a season through the shipped league of its
// year, as the schedule import reads them.
class Teams
{
public:
    // Loads the names once; the codes of a season wait until a cell is met that is not a full
    // name.
    explicit Teams(const LeagueDatabase &db)
    {
        QSqlQuery q =
            db.prepare(QStringLiteral("SELECT %1 FROM teaminfo").arg(TeamInfo::teamName()));
        LeagueDatabase::exec(q, QStringLiteral("reading the teams"));
        while (LeagueDatabase::next(q, QStringLiteral("reading the teams")))
            m_names.insert(q.value(0).toString());
    }
    // The team `cell` names in season `season`; empty when it names none.
    QString teamOf(const QString &cell, const QString &season)
    {
        // A full name is taken as it stands, whatever the season, so a file with full names needs
        // no shipped league.
        if (m_names.contains(cell))
            return cell;
        return codesOf(season).value(cell);
    }
    QString leagueOf(const QString &season) const
    {
        return season.isEmpty() ? QStringLiteral("the league")
                                : QStringLiteral("the league of season %1").arg(season);
    }

private:
    // Reads a season's league file at the first request and keeps the result, even an empty one,
    // so a season without codes is not tried again for the next row.
    const QHash<QString, QString> &codesOf(const QString &season)
    {
        const auto found = m_codes.constFind(season);
        if (found != m_codes.constEnd())
            return *found;
        QHash<QString, QString> codes;
        bool ok = false;
        const int year = season.toInt(&ok);
        // A season that is empty, not a number or before the first one gets no codes; its rows can
        // then name teams by their full names alone.
        if (ok && year >= League::FirstSeason) {
            for (const League::Team &team :
                 League::readLeagueFile(ShippedData::path(League::shippedLeagueFile(year)))) {
                // A code counts only if this season has a team of that name. Otherwise teamOf()
                // would return a team that is not in the database.
                if (m_names.contains(team.name))
                    codes.insert(team.abbr, team.name);
            }
        }
        // The reference holds until the next insert into m_codes; teamOf() copies the value out of
        // it at once.
        return *m_codes.insert(season, codes);
    }

    QSet<QString> m_names;
    QHash<QString, QHash<QString, QString>> m_codes;
};

// Reads one file against one season. The constructor loads the table, the schedule, the teams and
// the lines; plan() then judges the rows from these.
class Reader
{
public:
    Reader(const LeagueDatabase &db, const QByteArray &bytes, const QString &source)
        : m_db(db),
          m_table(bytes, source, {SeasonHeading, WeekHeading, AwayTeamHeading, HomeTeamHeading}),
          m_schedule(db), m_teams(db), m_lines(db)
    {
        // Must run before plan(): it sets m_hasFigures, which gameOf() needs to tell an empty
        // figure from a column the file does not have.
        checkHeadings();
    }

    // A row ends up in one of three places: counted as another season's, counted as not played, or
    // in the list of games. A row that fits none of them ends the reading.
    Plan plan()
    {
        Plan plan;
        plan.season = thisSeason();
        QHash<QString, int> lineOfGame; // week|slot -> line
        for (const CsvTable::Row &row : m_table.rows()) {
            // Rows of other seasons are passed over before their teams and weeks are checked, so a
            // file of many seasons is not refused for an old row.
            if (cell(row, SeasonHeading) != plan.season) {
                ++plan.otherSeasons;
                continue;
            }
            std::optional<FileGame> game = gameOf(row, plan.season);
            if (!game) {
                ++plan.notPlayed;
                continue;
            }
            // The bar keeps the numbers apart: week 1 slot 12 is "1|12" and week 11 slot 2 is
            // "11|2", where both would be "112" without it.
            const QString key = QStringLiteral("%1|%2").arg(game->week).arg(game->slot);
            if (lineOfGame.contains(key))
                fail(row, AwayTeamHeading,
                     QStringLiteral("the game %1 at %2 of week %3 is on line %4 too.")
                         .arg(game->game.away, game->game.home)
                         .arg(game->week)
                         .arg(lineOfGame.value(key)));
            lineOfGame.insert(key, row.line);
            // Comes before the game is copied into the plan, since it sets the game's `posted`
            // mark.
            checkPosted(row, *game);
            plan.games << *game;
        }
        // The file may have its rows in any order, but post() moves the season on from slot to
        // slot. Two games cannot tie, as a repeated slot has been refused above.
        std::sort(plan.games.begin(), plan.games.end(), [](const FileGame &a, const FileGame &b) {
            return a.week != b.week ? a.week < b.week : a.slot < b.slot;
        });
        return plan;
    }

private:
    QString cell(const CsvTable::Row &row, const QString &heading) const
    {
        // A missing column reads as an empty cell; this is how the figures of a scores-only file
        // come out blank without a case of their own.
        return m_table.hasColumn(heading) ? m_table.cell(row, heading) : QString();
    }

    // Does not return, so the code after a call can count on the condition it has checked.
    [[noreturn]] void fail(const CsvTable::Row &row, const QString &heading,
                           const QString &why) const
    {
        m_table.fail(row.line, QStringLiteral("heading %1: %2").arg(heading, why));
    }

    // Every figure, or the scores alone.
    void checkHeadings()
    {
        // Gathers the absent columns and notes whether there is one for a figure past the scores.
        // With the two scores alone, 42 headings are missing and m_hasFigures stays false, which
        // passes. With a single figure column absent it is true and one heading is missing, which
        // is refused.
        QStringList missing;
        for (const Box &box : boxes()) {
            const QString heading = headingOf(box);
            if (m_table.hasColumn(heading))
                m_hasFigures |= box.stat != Score;
            else
                missing << heading;
        }
        // The scores are needed in both kinds of file, so they are checked first; after this loop
        // `missing` holds headings of figures only.
        for (const Side side : {Away, Home}) {
            const QString score = headingOf(boxes().at(side == Away ? 0 : 1));
            if (missing.contains(score))
                m_table.fail(1, QStringLiteral("the header has no column \"%1\".").arg(score));
        }
        if (m_hasFigures && !missing.isEmpty())
            m_table.fail(1, QStringLiteral("the header has figures but no column \"%1\"; a file "
                                           "has every figure or the scores alone.")
                                .arg(missing.constFirst()));
    }

    // The file's season with the most games on this season's schedule.
    QString thisSeason()
    {
        // Counts, for each season in the file, the rows whose teams and week are found on the
        // schedule. The season texts are kept in order of appearance, because a hash has no order
        // to settle a tie by.
        QHash<QString, int> scheduled;
        QStringList seasons;
        for (const CsvTable::Row &row : m_table.rows()) {
            const QString season = cell(row, SeasonHeading);
            if (!seasons.contains(season))
                seasons << season;
            // The codes are read with the row's own season, as a team's code may differ from one
            // year's league to another's.
            const QString away = m_teams.teamOf(cell(row, AwayTeamHeading), season);
            const QString home = m_teams.teamOf(cell(row, HomeTeamHeading), season);
            if (!away.isEmpty() && !home.isEmpty() &&
                m_schedule.slotOf(cell(row, WeekHeading).toInt(), away, home) > 0)
                ++scheduled[season];
        }
        if (seasons.isEmpty())
            m_table.fail(m_table.lastLine(), QStringLiteral("the file holds no games."));
        QString best = seasons.constFirst();
        for (const QString &season : std::as_const(seasons)) {
            // Only a higher count replaces the best, so of two seasons with equal counts the one
            // that comes first in the file is taken.
            if (scheduled.value(season) > scheduled.value(best))
                best = season;
        }
        // A file with one season goes on even without a match, so that gameOf() can name the row
        // and the reason. With several there is nothing to choose by.
        if (seasons.size() > 1 && scheduled.value(best) == 0)
            m_table.fail(m_table.lastLine(),
                         QStringLiteral("no season of the file has games of this season's "
                                        "schedule."));
        return best;
    }

    QString teamOf(const CsvTable::Row &row, const QString &heading, const QString &season)
    {
        const QString text = cell(row, heading);
        const QString team = m_teams.teamOf(text, season);
        if (team.isEmpty())
            fail(row, heading,
                 QStringLiteral("\"%1\" is no team of %2.")
                     .arg(CsvTable::shown(text), m_teams.leagueOf(season)));
        return team;
    }

    // The game of the row; none when it has not been played yet.
    std::optional<FileGame> gameOf(const CsvTable::Row &row, const QString &season)
    {
        // The teams and the week are checked before the scores, so a row of a game not yet played
        // is refused too if it names an unknown team or week.
        FileGame game;
        game.line = row.line;
        game.game.away = teamOf(row, AwayTeamHeading, season);
        game.game.home = teamOf(row, HomeTeamHeading, season);
        bool ok = false;
        const QString weekText = cell(row, WeekHeading);
        const int week = weekText.toInt(&ok);
        if (!ok || week < 1 || week > Schema::ScheduleWeeks)
            fail(row, WeekHeading,
                 QStringLiteral("\"%1\" is not a week of the season (1 to %2).")
                     .arg(CsvTable::shown(weekText))
                     .arg(Schema::ScheduleWeeks));
        // The range check above makes this narrowing harmless.
        game.week = qint16(week);

        QHash<QString, QString> texts;
        QString blank, given; // the first heading of each kind past the scores
        for (const Box &box : boxes()) {
            const QString text = cell(row, headingOf(box));
            texts.insert(box.name, text);
            // The scores are judged by themselves below. In a scores-only file both texts stay
            // empty, which later makes the game one of scores only.
            if (box.stat == Score || !m_hasFigures)
                continue;
            // The reference picks which of the two headings to fill. Only the first of each kind
            // is kept, so a message names the earliest one in the order of boxes().
            QString &first = isBlank(text) ? blank : given;
            if (first.isEmpty())
                first = headingOf(box);
        }
        const bool awayBlank = isBlank(texts.value(boxes().at(0).name));
        const bool homeBlank = isBlank(texts.value(boxes().at(1).name));
        // Both scores blank means not played only when no figure is given; a row with, say, first
        // downs but no scores falls through to the failure below.
        if (awayBlank && homeBlank && given.isEmpty())
            return std::nullopt;
        if (awayBlank || homeBlank)
            fail(row, headingOf(boxes().at(awayBlank ? 0 : 1)),
                 QStringLiteral("the other team's score is given, this one is empty."));
        // Past this point the figures are all given or all blank, so `given` alone decides what is
        // known of the game.
        if (!given.isEmpty() && !blank.isEmpty())
            fail(row, blank,
                 QStringLiteral("the figure is empty; a game has every figure or the scores "
                                "alone."));
        game.known =
            given.isEmpty() ? GamePosting::Known::ScoresOnly : GamePosting::Known::BoxScore;
        if (game.known == GamePosting::Known::ScoresOnly) {
            // The form's check of the scores alone: the other boxes as a game of nothing else.
            for (const Box &box : boxes()) {
                if (box.stat != Score)
                    texts.insert(box.name, box.stat == TimeOfPossession ? QStringLiteral("00:00")
                                                                        : QStringLiteral("0"));
            }
        }
        // Reads with Figures::All, whatever the file holds. Of the result the problem and the
        // sides are used; the slips do not go into the plan.
        const Reading reading = BoxScore::read(texts, game.game.away, game.game.home);
        if (reading.problem) {
            // Turns the form's box name into the file's heading. A "no game" problem has no box,
            // so nothing is found and the away team's column is named instead. The message is
            // trimmed because some of the form's messages end in a carriage return.
            const auto box = std::find_if(boxes().cbegin(), boxes().cend(), [&](const Box &b) {
                return b.name == reading.problem->box;
            });
            fail(row, box == boxes().cend() ? AwayTeamHeading : headingOf(*box),
                 reading.problem->message.trimmed());
        }
        game.game.sides = reading.game.sides;

        // Looked up by teams and week, as the file has no column for the slot. From here on the
        // slot identifies the game within its week.
        game.slot = m_schedule.slotOf(week, game.game.away, game.game.home);
        if (game.slot == 0)
            fail(row, AwayTeamHeading,
                 QStringLiteral("week %1 of the schedule has no game %2 at %3.")
                     .arg(week)
                     .arg(game.game.away, game.game.home));
        const GameLines::Line line = m_lines.of(week, game.game.away, game.game.home);
        // Without a spread the answer stays unset; such a game is still posted and is listed by
        // withoutLine().
        if (line.spread)
            game.answer =
                SpreadCounters::answerFromLine({game.game.sides[Away].stats[Score],
                                                game.game.sides[Home].stats[Score], line.spread});
        return game;
    }

    // A game posted before passes when the file says what the season has; a correction does not.
    void checkPosted(const CsvTable::Row &row, FileGame &game)
    {
        // No posting found means the game is new, and its `posted` mark stays false.
        const auto posted =
            SeasonLedger::find(m_db, game.week, game.slot, game.game.away, game.game.home);
        if (!posted)
            return;
        // The slot can be held by another pairing, for instance if the schedule was changed after
        // the posting.
        if (posted->game.away != game.game.away || posted->game.home != game.game.home)
            fail(row, AwayTeamHeading,
                 QStringLiteral("game %1 of week %2 is posted as %3 at %4.")
                     .arg(game.slot)
                     .arg(game.week)
                     .arg(posted->game.away, posted->game.home));
        // A scores-only row is compared by its two scores alone, so it agrees with a game posted
        // in full.
        for (const Box &box : boxes()) {
            if (box.stat != Score && game.known == GamePosting::Known::ScoresOnly)
                continue;
            const TeamLine &file = game.game.sides[box.side];
            const TeamLine &kept = posted->game.sides[box.side];
            const bool same = box.stat == TimeOfPossession
                                  ? file.possessionSeconds == kept.possessionSeconds
                                  : file.stats[box.stat] == kept.stats[box.stat];
            // A row with figures does not pass against a game posted by its scores, even if the
            // numbers agree: the season has no box score there to confirm them.
            if (!same || (box.stat != Score && !posted->hasBox))
                fail(row, headingOf(box),
                     QStringLiteral("the game %1 at %2 of week %3 is posted with other figures; "
                                    "correct it under \"Posted Games…\" instead.")
                         .arg(game.game.away, game.game.home)
                         .arg(game.week));
        }
        // Reached only when each compared figure agrees.
        game.posted = true;
    }

    // Held by reference, so the database must outlive the reader. The members below are
    // initialised in the order they stand in, not in the order of the constructor's list.
    const LeagueDatabase &m_db;
    CsvTable m_table;
    Schedule m_schedule;
    Teams m_teams;
    GameLines::LineBook m_lines;
    bool m_hasFigures = false;
};

// The first slot of the season whose game is not posted; past the last scheduled week when all
// are.
SeasonCursor firstNotPosted(const LeagueDatabase &db)
{
    const Schedule schedule(db);
    // Posted games are known here by week and teams, not by slot, so a game counts as posted even
    // if it now stands in another slot of its week.
    QSet<GameLines::GameKey> posted;
    for (const SeasonLedger::PostedGame &game : SeasonLedger::all(db))
        posted.insert({game.week, game.game.away, game.game.home});
    int lastWeek = 0;
    for (int week = 1; week <= Schema::ScheduleWeeks; ++week) {
        const QVector<ScheduleWeek::Game> games = schedule.weeks.value(week);
        for (int i = 0; i < games.size(); ++i) {
            const ScheduleWeek::Game &game = games.at(i);
            // The first empty slot ends the week; slots after it are not looked at.
            if (game.away == League::noGame())
                break;
            lastWeek = week;
            if (!posted.contains({week, game.away, game.home}))
                return {qint16(week), qint16(i + 1)};
        }
    }
    // If week 17 is the last with a game and everything is posted, the cursor is week 18, slot 1.
    // With no games scheduled it is week 1, slot 1.
    return {qint16(lastWeek + 1), 1};
}

} // namespace

// Puts the names together as headingOf() does; the two must change together, or a written file
// could not be read again.
QStringList figureHeadings(Side side)
{
    QStringList out;
    for (const Figure &figure : figures)
        out << sideName(side) + QLatin1Char('_') + toQString(figure.column);
    return out;
}

// write() appends its cells in this same order, and the two must stay in step. Reading goes by
// heading, so there the order does not matter.
QStringList headings()
{
    return QStringList{SeasonHeading, WeekHeading, AwayTeamHeading, HomeTeamHeading} +
           figureHeadings(Away) + figureHeadings(Home);
}

// Counts distinct weeks, those of games already posted included.
int Plan::weekCount() const
{
    QSet<int> weeks;
    for (const FileGame &game : games)
        weeks.insert(game.week);
    return int(weeks.size());
}

int Plan::alreadyPosted() const
{
    return int(std::count_if(games.cbegin(), games.cend(),
                             [](const FileGame &game) { return game.posted; }));
}

// Lets a caller show, before posting, which games will go in without an answer.
QVector<FileGame> Plan::withoutLine() const
{
    QVector<FileGame> out;
    for (const FileGame &game : games) {
        if (!game.posted && !game.answer)
            out << game;
    }
    return out;
}

// The reader lasts for this one call, so the plan shows the season as it was then; post() checks
// the progress again for that reason.
Plan read(const LeagueDatabase &db, const QByteArray &bytes, const QString &source)
{
    Reader reader(db, bytes, source);
    return reader.plan();
}

Plan readFile(const LeagueDatabase &db, const QString &path)
{
    // A whole season of every figure is under 200 KB.
    constexpr qint64 MaxFileBytes = 8 << 20;
    // The limit is 8 << 20 = 8,388,608 bytes. The path also serves as the source name handed to
    // the table.
    return read(db, WholeFile::read(path, QStringLiteral("The box score file"), MaxFileBytes),
                path);
}

// Gives, for example, "Week 3 game 5: A 17 at B 20", with the away team first.
QString describe(const FileGame &game)
{
    return QStringLiteral("Week %1 game %2: %3 %4 at %5 %6")
        .arg(game.week)
        .arg(game.slot)
        .arg(game.game.away)
        .arg(game.game.sides[Away].stats[Score])
        .arg(game.game.home)
        .arg(game.game.sides[Home].stats[Score]);
}

Outcome post(const LeagueDatabase &db, const Plan &plan,
             const std::function<void(const FileGame &, const QString &)> &done)
{
    Outcome outcome;
    // Done before the first posting, so this backup does not contain games of the plan.
    if (const QString missed = SeasonBackup::backUpMissedWeek(db); !missed.isEmpty())
        outcome.backups << missed;
    for (const FileGame &game : plan.games) {
        const QString &away = game.game.away;
        const QString &home = game.game.home;
        // Asks the database instead of trusting the plan's `posted` mark. After an interrupted run
        // the same plan can therefore be posted again: finished games are passed over and the rest
        // go in.
        const GamePosting::Progress before =
            GamePosting::progress(db, game.week, game.slot, away, home);
        // Has a value only if this call posted the game; the branches below use it to tell a new
        // posting from an old one.
        std::optional<GameAdvance::Step> step;
        if (before == GamePosting::Progress::NotPosted) {
            step = GameAdvance::postAndMoveOn(db, {game.week, game.slot}, game.game, game.known);
            // A file failure is noted for the outcome and does not stop the loop, so the remaining
            // games are still posted.
            if (!step->fileFailure.isEmpty())
                outcome.fileFailure = step->fileFailure;
        }
        // This also serves a game that was posted earlier without its answer. It comes before
        // endWeek(), so the answer is in place when the week is ended.
        if (before != GamePosting::Progress::Answered && game.answer)
            SpreadCounters::recordAt(db, game.week, game.slot, away, home, *game.answer);
        QString what;
        if (step) {
            ++outcome.posted;
            GameAdvance::endWeek(db, *step);
            if (step->backup)
                outcome.backups << step->backup->outcome();
            what = game.answer ? QStringLiteral("posted") : QStringLiteral("posted, no line");
        } else {
            // Counts a game as passed over even if its answer has just been recorded.
            ++outcome.passedOver;
            what = QStringLiteral("already posted");
        }
        if (!game.answer && before == GamePosting::Progress::NotPosted)
            outcome.withoutLine << game;
        // Called after the game's work is finished, with a short word on what was done; an empty
        // function is allowed.
        if (done)
            done(game, what);
    }
    // Posting moves the season on game by game, but the file may leave gaps. With weeks 1 and 3
    // posted and week 2 not, the cursor goes back to week 2, slot 1.
    outcome.cursor = firstNotPosted(db);
    if (!(SeasonProgress::read(db) == outcome.cursor))
        outcome.fileFailure = SeasonProgress::move(db, outcome.cursor);
    return outcome;
}

QByteArray write(const LeagueDatabase &db)
{
    QVector<SeasonLedger::PostedGame> games = SeasonLedger::all(db);
    // Puts the games in the order a plan has, by week and then slot.
    std::stable_sort(games.begin(), games.end(),
                     [](const SeasonLedger::PostedGame &a, const SeasonLedger::PostedGame &b) {
                         return a.week != b.week ? a.week < b.week : a.slot < b.slot;
                     });
    const int firstYear = GameLines::seasonYear(db);
    // Without a known year the season cells are empty. Such a file can still be read: it has a
    // single season, and its teams stand there by full name.
    const QString year = firstYear > 0 ? QString::number(firstYear) : QString();
    QStringList lines = {headings().join(QLatin1Char(','))};
    for (const SeasonLedger::PostedGame &posted : std::as_const(games)) {
        QStringList cells = {year, QString::number(posted.week), CsvTable::field(posted.game.away),
                             CsvTable::field(posted.game.home)};
        // The form's own texts of the figures, in the order of the headings.
        const QHash<QString, QString> texts = BoxScore::texts(posted.game);
        for (const Side side : {Away, Home}) {
            for (const Figure &figure : figures) {
                // The search finds a box each time, as boxes() has one for each figure and side;
                // that is why the result is used without a check.
                const auto box = std::find_if(boxes().cbegin(), boxes().cend(), [&](const Box &b) {
                    return b.side == side && b.stat == figure.stat;
                });
                // A game known by its scores gets empty cells and not its stored zeros; gameOf()
                // then takes it for scores only again when the file is read back.
                cells << (figure.stat == Score || posted.hasBox ? texts.value(box->name)
                                                                : QString());
            }
        }
        lines << cells.join(QLatin1Char(','));
    }
    // The byte order mark goes in front of the header, and the last line ends in a line break like
    // the others.
    return QByteArray(CsvTable::ByteOrderMark) +
           (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

void writeFile(const LeagueDatabase &db, const QString &path)
{
    // The whole text is made before writeOutput() is called, so a failure while reading the season
    // happens before the file is touched.
    SeasonFiles::writeOutput(path, write(db), db.folder(), QStringLiteral("The box score file"));
}

} // namespace BoxScoreFile
