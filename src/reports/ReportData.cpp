#include "ReportData.h"

#include "AtsTotals.h"
#include "MatchupAnalysis.h"
#include "ModelRecord.h"
#include "Predictions.h"
#include "Ratings.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

int ReportTable::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace ReportData {

namespace {

// Exponent of the Pythagorean expectation for this game's scoring.
constexpr double PythagoreanExponent = 2.37;

ReportTable ratings(const LeagueDatabase &db)
{
    const QVector<Ratings::Game> log = Ratings::scoreLog(db);
    const QHash<QString, double> srs = Ratings::simpleRatings(log);
    const QHash<QString, double> power = Ratings::powerRatings(log);
    ReportTable table;
    table.columns = {
        QStringLiteral("team"),      QStringLiteral("games"),         QStringLiteral("wins"),
        QStringLiteral("losses"),    QStringLiteral("ties"),          QStringLiteral("winpct"),
        QStringLiteral("pointsfor"), QStringLiteral("pointsagainst"), QStringLiteral("mov"),
        QStringLiteral("sos"),       QStringLiteral("srs"),           QStringLiteral("power"),
        QStringLiteral("pythwins"),  QStringLiteral("atsw"),          QStringLiteral("atsl"),
        QStringLiteral("atsp"),      QStringLiteral("atspct")};
    for (const Ratings::TeamRow &t : Ratings::teamRows(db)) {
        const QString name = t.value(QStringLiteral("teamname")).toString();
        const auto n = [&t](const char *field) { return t.value(QString::fromLatin1(field)).toDouble(); };
        const double games = n("totalgamesplayed");
        const double pf = n("pointsfor");
        const double pa = n("pointsagainst");
        const QVariant mov = Ratings::ratio(pf - pa, games);
        const QVariant rating = srs.contains(name) ? QVariant(srs.value(name)) : QVariant();
        const QVariant sos = rating.isNull() || mov.isNull() ? QVariant() : QVariant(rating.toDouble() - mov.toDouble());
        const double pfPower = std::pow(pf, PythagoreanExponent);
        const double paPower = std::pow(pa, PythagoreanExponent);
        const QVariant pyth = games == 0 ? QVariant() : Ratings::ratio(games * pfPower, pfPower + paPower);
        table.rows << QVector<QVariant>{
            name,
            games,
            n("wins"),
            n("losses"),
            n("ties"),
            Ratings::ratio(n("wins") + n("ties") / 2, games),
            pf,
            pa,
            mov,
            sos,
            rating,
            power.contains(name) ? QVariant(power.value(name)) : QVariant(),
            pyth,
            n("coveredytd"),
            n("dncoverytd"),
            n("pushytd"),
            Ratings::ratio(n("coveredytd"), n("coveredytd") + n("dncoverytd"))};
    }
    return table;
}

} // namespace

QStringList dataSetNames()
{
    return {QStringLiteral("ratings"), QStringLiteral("predictions"), QStringLiteral("matchups"),
            QStringLiteral("modelrecord"), QStringLiteral("atstotals")};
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
    throw KelvaroError(QStringLiteral("There is no data set \"%1\".").arg(name));
}

ReportTable select(const QString &sql, const LeagueDatabase &db, const QString &source)
{
    QSqlQuery q(db.database());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw KelvaroError(QStringLiteral("The report file \"%1\" cannot be used: its statement failed: %2")
                               .arg(source, q.lastError().text().trimmed()));
    ReportTable table;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        table.columns << record.fieldName(i);
    while (LeagueDatabase::next(q, QStringLiteral("running the statement of \"%1\"").arg(source))) {
        // A season has some hundreds of rows; a statement without end must not take all memory.
        if (table.rows.size() == MaxSelectRows)
            throw KelvaroError(QStringLiteral("The report file \"%1\" cannot be used: its statement "
                                              "gives more than %2 rows.")
                                   .arg(source)
                                   .arg(MaxSelectRows));
        QVector<QVariant> row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        table.rows << row;
    }
    return table;
}

int lastPostedWeek(const LeagueDatabase &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT MAX(Week) FROM scores"));
    return LeagueDatabase::firstRow(q, QStringLiteral("reading the score log")) ? q.value(0).toInt()
                                                                                : 0;
}

} // namespace ReportData
