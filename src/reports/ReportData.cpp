#include "ReportData.h"

#include "AtsTotals.h"
#include "BetRecord.h"
#include "MatchupAnalysis.h"
#include "ModelRecord.h"
#include "Predictions.h"
#include "Ratings.h"
#include "SeasonPrior.h"
#include "StatementGuard.h"
#include "entry/SeasonLedger.h"
#include "schedule/ScheduleWeek.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/SchemaCheck.h"
#include "store/TeamInfo.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

int ReportTable::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const ReportTable *ReportTable::sideTable(const QString &name) const
{
    for (const Side &side : sideTables) {
        if (side.name == name)
            return &side.table;
    }
    return nullptr;
}

namespace ReportData {

namespace {

// Exponent of the Pythagorean expectation for this game's scoring.
constexpr double PythagoreanExponent = 2.37;

ReportTable ratings(const LeagueDatabase &db)
{
    const QVector<Ratings::Game> log = Ratings::scoreLog(db);
    const QHash<QString, double> srs = Ratings::simpleRatings(log);
    const Ratings::Prior prior = SeasonPrior::read(db);
    const QHash<QString, double> power =
        Ratings::LineModel(log, prior, Ratings::settingsOf(db)).powers();
    ReportTable table;
    table.columns = {
        QStringLiteral("team"),      QStringLiteral("games"),         QStringLiteral("wins"),
        QStringLiteral("losses"),    QStringLiteral("ties"),          QStringLiteral("winpct"),
        QStringLiteral("pointsfor"), QStringLiteral("pointsagainst"), QStringLiteral("mov"),
        QStringLiteral("sos"),       QStringLiteral("srs"),           QStringLiteral("power"),
        QStringLiteral("pythwins"),  QStringLiteral("atsw"),          QStringLiteral("atsl"),
        QStringLiteral("atsp"),      QStringLiteral("atspct"),        QStringLiteral("prior")};
    const QStringList fields = QStringList{TeamInfo::totalGamesPlayed(), TeamInfo::pointsFor(),
                                           TeamInfo::pointsAgainst(),    TeamInfo::wins(),
                                           TeamInfo::losses(),           TeamInfo::ties()} +
                               Ratings::spreadFields();
    for (const Ratings::TeamRow &t : Ratings::teamRows(db, fields)) {
        const QString name = t.value(TeamInfo::teamName()).toString();
        const auto n = [&t](const QString &field) { return t.value(field).toDouble(); };
        const double games = n(TeamInfo::totalGamesPlayed());
        const double pf = n(TeamInfo::pointsFor());
        const double pa = n(TeamInfo::pointsAgainst());
        const QVariant mov = Ratings::ratio(pf - pa, games);
        const QVariant rating = srs.contains(name) ? QVariant(srs.value(name)) : QVariant();
        const QVariant sos = rating.isNull() || mov.isNull()
                                 ? QVariant()
                                 : QVariant(rating.toDouble() - mov.toDouble());
        const double pfPower = std::pow(pf, PythagoreanExponent);
        const double paPower = std::pow(pa, PythagoreanExponent);
        const QVariant pyth =
            games == 0 ? QVariant() : Ratings::ratio(games * pfPower, pfPower + paPower);
        table.rows << QVector<QVariant>{
            name,
            games,
            n(TeamInfo::wins()),
            n(TeamInfo::losses()),
            n(TeamInfo::ties()),
            Ratings::ratio(n(TeamInfo::wins()) + n(TeamInfo::ties()) / 2, games),
            pf,
            pa,
            mov,
            sos,
            rating,
            power.contains(name) ? QVariant(power.value(name)) : QVariant(),
            pyth,
            n(TeamInfo::coveredYtd()),
            n(TeamInfo::notCoveredYtd()),
            n(TeamInfo::pushYtd()),
            Ratings::ratio(n(TeamInfo::coveredYtd()),
                           n(TeamInfo::coveredYtd()) + n(TeamInfo::notCoveredYtd())),
            prior.contains(name) ? QVariant(prior.value(name)) : QVariant()};
    }
    return table;
}

} // namespace

QStringList dataSetNames()
{
    return {QStringLiteral("ratings"),   QStringLiteral("predictions"),
            QStringLiteral("matchups"),  QStringLiteral("modelrecord"),
            QStringLiteral("atstotals"), QStringLiteral("betrecord")};
}

ReportTable dataSet(const QString &name, const LeagueDatabase &db)
{
    if (name == QLatin1String("ratings"))
        return ratings(db);
    if (name == QLatin1String("predictions"))
        return Predictions::dataSet(db);
    if (name == QLatin1String("matchups"))
        return MatchupAnalysis::dataSet(db);
    if (name == QLatin1String("modelrecord"))
        return ModelRecord::dataSet(db);
    if (name == QLatin1String("atstotals"))
        return AtsTotals::dataSet(db);
    if (name == QLatin1String("betrecord"))
        return BetRecord::dataSet(db);
    throw KelvaroError(QStringLiteral("There is no data set \"%1\".").arg(name));
}

namespace {

qint64 sizeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return qint64(value.toString().size()) * 2;
    case QMetaType::QByteArray:
        return value.toByteArray().size();
    default:
        return 8;
    }
}

} // namespace

ReportTable select(const QString &sql, const LeagueDatabase &db, const QString &source,
                   const Limits &limits)
{
    const auto refuse = [&source](const QString &why) {
        return KelvaroError(
            QStringLiteral("The report file \"%1\" cannot be used: %2.").arg(source, why));
    };
    ReportTable table;
    QHash<QString, QStringList> reads;
    {
        const StatementGuard guard(db, limits.seconds, limits.maxResultBytes, limits.keepGoing);
        const auto failed = [&](const QSqlQuery &q) {
            if (guard.cancelled())
                return KelvaroError(QStringLiteral("The report \"%1\" was cancelled.").arg(source));
            if (!guard.reason().isEmpty())
                return refuse(guard.reason());
            return refuse(
                QStringLiteral("its statement failed: %1").arg(q.lastError().text().trimmed()));
        };
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throw failed(q);
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            table.columns << record.fieldName(i);
        qint64 bytes = 0;
        while (q.next()) {
            // A season has some hundreds of rows; a statement without end must not take all memory.
            if (table.rows.size() == MaxSelectRows)
                throw refuse(
                    QStringLiteral("its statement gives more than %1 rows").arg(MaxSelectRows));
            QVector<QVariant> row;
            row.reserve(record.count());
            for (int i = 0; i < record.count(); ++i) {
                row << q.value(i);
                bytes += sizeOf(row.constLast());
            }
            if (bytes > limits.maxResultBytes)
                throw refuse(QStringLiteral("its statement gives more than %1 MB of data")
                                 .arg(limits.maxResultBytes / (1024 * 1024)));
            table.rows << row;
        }
        // A step that fails (a damaged page, the time limit) would otherwise look like the last
        // row.
        if (q.lastError().isValid())
            throw failed(q);
        reads = guard.reads();
    }
    // Only what this statement reads must be there, so a season of an older layout still reads.
    for (auto it = reads.cbegin(); it != reads.cend(); ++it)
        SchemaCheck::verifyFields(db, it.key(), it.value());
    return table;
}

QString unansweredLine(const LeagueDatabase &db)
{
    // A season of the format before the ledger is read as it is.
    const int unanswered =
        db.hasTable(QStringLiteral("boxscores")) ? SeasonLedger::unanswered(db) : 0;
    return unanswered == 0   ? QString()
           : unanswered == 1 ? QStringLiteral("; 1 game without a spread answer")
                             : QStringLiteral("; %1 games without a spread answer").arg(unanswered);
}

QString progressLine(const LeagueDatabase &db, int week)
{
    const QString after = QStringLiteral("After week %1").arg(week);
    if (week == 0)
        return after;
    QSqlQuery posted = db.prepare(QStringLiteral("SELECT COUNT(*) FROM scores WHERE Week = :week"));
    posted.bindValue(QStringLiteral(":week"), week);
    LeagueDatabase::firstRow(posted, QStringLiteral("reading the score log"));
    Recordset schedule(db, QStringLiteral("Schedule"));
    const QVector<ScheduleWeek::Game> gameSlots = ScheduleWeek::readWeek(schedule, qint16(week));
    // A "No Game" slot ends the week's games.
    const auto end =
        std::find_if(gameSlots.cbegin(), gameSlots.cend(),
                     [](const ScheduleWeek::Game &game) { return game.away == League::noGame(); });
    const int scheduled = int(end - gameSlots.cbegin());
    const int games = posted.value(0).toInt();
    if (games >= scheduled)
        return after;
    return after + QStringLiteral(" (%1 of %2 games)").arg(games).arg(scheduled);
}

QString boxScoreLine(const LeagueDatabase &db, const QString &figures)
{
    // Each game counts once for each of its two teams.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT SUM(%1) / 2, SUM(%2) / 2 FROM teaminfo")
                                 .arg(TeamInfo::boxScoreGames(), TeamInfo::totalGamesPlayed()));
    LeagueDatabase::firstRow(q, QStringLiteral("reading the games with a box score"));
    const qint64 withBox = q.value(0).toLongLong();
    const qint64 games = q.value(1).toLongLong();
    if (withBox >= games)
        return {};
    return QStringLiteral("; %1 from %2 of %3 games").arg(figures).arg(withBox).arg(games);
}

void readAsUpgraded(const LeagueDatabase &db)
{
    // A temporary view lives in this connection alone and outranks the file's table of that name;
    // it keeps the rows' numbers, which reports order by.
    QStringList added;
    for (const Schema::BoxScoreCount &count : Schema::boxScoreCountsMissing(db))
        added << QStringLiteral("%1 AS %2")
                     .arg(LeagueDatabase::quoteIdentifier(count.beforeScoresOnly),
                          LeagueDatabase::quoteIdentifier(count.field));
    if (!added.isEmpty())
        db.run(QStringLiteral("CREATE TEMP VIEW teaminfo AS SELECT *, %1, rowid AS rowid FROM "
                              "main.teaminfo")
                   .arg(added.join(QStringLiteral(", "))));
    // Before games could be posted with their scores alone, none was.
    if (db.hasTable(QStringLiteral("boxscores")) && !Schema::marksScoresOnly(db))
        db.run(QStringLiteral("CREATE TEMP VIEW boxscores AS SELECT *, 0 AS scoresonly, rowid AS "
                              "rowid FROM main.boxscores"));
}

int lastPostedWeek(const LeagueDatabase &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT MAX(Week) FROM scores"));
    return LeagueDatabase::firstRow(q, QStringLiteral("reading the score log")) ? q.value(0).toInt()
                                                                                : 0;
}

} // namespace ReportData
