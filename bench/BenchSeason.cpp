#include "BenchSeason.h"

#include "store/Schema.h"

#include "entry/GamePosting.h"
#include "schedule/LineImport.h"
#include "schedule/ScheduleImport.h"
#include "store/CsvTable.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/NewSeason.h"
#include "store/SeasonProgress.h"

#include <QDir>
#include <QFile>

namespace {

const QString binDir = QStringLiteral(KELVARO_BIN_DIR);
const QString gamesFile = QStringLiteral(KELVARO_GAMES_1999);

const QVector<League::Team> &league()
{
    static const QVector<League::Team> teams =
        League::readLeagueFile(binDir + QLatin1Char('/') + League::shippedLeagueFile(1999));
    return teams;
}

void createSeason(const QString &dir, bool scheduled)
{
    NewSeason::Fill fill;
    if (scheduled)
        fill = [](const LeagueDatabase &db) {
            ScheduleImport::store(db, ScheduleImport::readFile(gamesFile, league()));
            // The reports that read the lines are timed on a whole season of them.
            LineImport::importFile(db, gamesFile, LineImport::TypedLines::Replace);
        };
    NewSeason::create(dir, league(), binDir + QStringLiteral("/reports"), fill);
}

// Made once: a scheduled season with its regular season posted, copied for each benchmark.
QString playedTemplate()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        createSeason(dir.path(), true);
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite,
                                LeagueDatabase::pathIn(dir.path()));
        GameCycle cycle(db);
        while (!cycle.seasonOver())
            cycle.playNext();
        return true;
    }();
    Q_UNUSED(made);
    return dir.path();
}

void copyFolder(const QString &from, const QString &to)
{
    for (const QString &name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            throw KelvaroError(
                QStringLiteral("Cannot copy \"%1\" of the season in \"%2\".").arg(name, from));
    }
}

} // namespace

BenchSeason::BenchSeason(Stage stage)
{
    if (stage == Stage::Played)
        copyFolder(playedTemplate(), m_dir.path());
    else
        createSeason(m_dir.path(), stage == Stage::Scheduled);
}

BenchSeason::BenchSeason(const QString &made)
{
    copyFolder(made, m_dir.path());
}

QString BenchSeason::databasePath() const
{
    return LeagueDatabase::pathIn(m_dir.path());
}

qint16 MadeUpFigures::between(int low, int high)
{
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return qint16(low + int((m_state >> 33) % quint64(high - low + 1)));
}

void MadeUpFigures::fill(BoxScore::Game &game)
{
    using namespace BoxScore;
    for (TeamLine &line : game.sides) {
        auto &s = line.stats;
        s[FirstDowns] = between(10, 28);
        s[Rushes] = between(15, 40);
        s[RushesYards] = between(30, 200);
        s[Passing] = between(90, 350);
        s[PuntReturns] = between(0, 6);
        s[PuntYards] = between(0, 80);
        s[Kickoff] = between(1, 7);
        s[KickoffYards] = between(20, 180);
        s[IntYards] = between(0, 60);
        s[Completions] = between(10, 30);
        s[Attempts] = qint16(s[Completions] + between(5, 20));
        s[Interceptions] = between(0, 3);
        s[Sacked] = between(0, 6);
        s[SackedYards] = qint16(s[Sacked] * between(4, 9));
        s[Punts] = between(2, 9);
        s[Fumbles] = between(0, 4);
        s[FumblesLost] = between(0, s[Fumbles]);
        s[Penalties] = between(2, 12);
        s[PenaltyYards] = qint16(s[Penalties] * between(5, 10));
    }
    // Each side's returns are the other's interceptions; the two possessions make 60:00.
    game.sides[Away].stats[IntReturns] = game.sides[Home].stats[Interceptions];
    game.sides[Home].stats[IntReturns] = game.sides[Away].stats[Interceptions];
    game.sides[Away].possessionSeconds = between(1500, 2100);
    game.sides[Home].possessionSeconds = 3600 - game.sides[Away].possessionSeconds;
}

namespace Season1999 {

namespace {

QString key(qint16 week, const QString &away, const QString &home)
{
    return QString::number(week) + QLatin1Char('|') + away + QLatin1Char('|') + home;
}

// nflverse: result is home minus away score, spread_line the points the home side gives.
SpreadCounters::Answer answerOf(double margin, double line)
{
    if (margin > line)
        return SpreadCounters::Answer::HomeCovered;
    if (margin < line)
        return SpreadCounters::Answer::AwayCovered;
    return SpreadCounters::Answer::Push;
}

QHash<QString, Result> readResults()
{
    QHash<QString, QString> teamOfCode;
    for (const League::Team &team : league())
        teamOfCode.insert(team.abbr, team.name);
    QFile file(gamesFile);
    if (!file.open(QIODevice::ReadOnly))
        throw KelvaroError(QStringLiteral("Cannot read \"%1\".").arg(gamesFile));
    const QStringList columns = {QStringLiteral("game_type"),  QStringLiteral("week"),
                                 QStringLiteral("away_team"),  QStringLiteral("away_score"),
                                 QStringLiteral("home_team"),  QStringLiteral("home_score"),
                                 QStringLiteral("spread_line")};
    const CsvTable table(file.readAll(), gamesFile, columns);
    QHash<QString, Result> results;
    MadeUpFigures figures(1999);
    for (const CsvTable::Row &row : table.rows()) {
        const auto cell = [&](int column) { return table.cell(row, columns.at(column)); };
        if (cell(0) != QLatin1String("REG"))
            continue;
        Result result;
        result.game.away = teamOfCode.value(cell(2));
        result.game.home = teamOfCode.value(cell(4));
        result.game.sides[BoxScore::Away].stats[BoxScore::Score] = qint16(cell(3).toInt());
        result.game.sides[BoxScore::Home].stats[BoxScore::Score] = qint16(cell(5).toInt());
        figures.fill(result.game);
        result.answer = answerOf(cell(5).toDouble() - cell(3).toDouble(), cell(6).toDouble());
        results.insert(key(qint16(cell(1).toInt()), result.game.away, result.game.home), result);
    }
    return results;
}

} // namespace

const Result &result(qint16 week, const QString &away, const QString &home)
{
    static const QHash<QString, Result> results = readResults();
    const auto it = results.constFind(key(week, away, home));
    if (it == results.constEnd())
        throw KelvaroError(
            QStringLiteral("No 1999 result for week %1, %2 at %3.").arg(week).arg(away, home));
    return *it;
}

} // namespace Season1999

GameCycle::GameCycle(const LeagueDatabase &db)
    : m_db(db), m_schedule(db, QStringLiteral("Schedule"))
{
    m_slot = GameAdvance::loadCursorSlot(m_schedule, m_cursor);
}

void GameCycle::playNext()
{
    // As the weekly cycle does: the posting moves the cursor in its transaction, GTL.kv follows,
    // the answer is a commit of its own and the week ends after it.
    const SeasonCursor place = m_cursor.place;
    const Season1999::Result &played = Season1999::result(place.week, m_slot.away, m_slot.home);
    GameAdvance::Step step =
        GameAdvance::postAndMoveOn(m_db, place, played.game, GamePosting::Known::BoxScore);
    if (!step.fileFailure.isEmpty())
        throw KelvaroError(step.fileFailure);
    if (!SpreadCounters::recordAt(m_db, place.week, place.game, m_slot.away, m_slot.home,
                                  played.answer))
        throw KelvaroError(
            QStringLiteral("Game %1 of week %2 was not posted.").arg(place.game).arg(place.week));
    GameAdvance::endWeek(m_db, step);
    // The cycle's own schedule row follows the cursor into its next week.
    if (step.cursor.week != place.week)
        m_slot = GameAdvance::loadCursorSlot(m_schedule, m_cursor);
    else {
        m_cursor.place = step.cursor;
        m_slot = step.next;
    }
}

bool GameCycle::endsWeek() const
{
    return m_cursor.place.game >= Schema::GamesPerWeek ||
           m_schedule.text(Schema::awayField(m_cursor.place.game + 1)) == League::noGame();
}

bool GameCycle::seasonOver() const
{
    return m_cursor.place.week > BenchSeason::RegularWeeks;
}

void GameCycle::rewind(qint16 week)
{
    // The same games are posted again, each once more.
    m_db.run(QStringLiteral("DELETE FROM boxscores WHERE Week >= %1").arg(week));
    if (const QString why = SeasonProgress::move(m_db, {week, 1}); !why.isEmpty())
        throw KelvaroError(why);
    m_slot = GameAdvance::loadCursorSlot(m_schedule, m_cursor);
}
