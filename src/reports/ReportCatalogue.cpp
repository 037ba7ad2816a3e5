#include "ReportCatalogue.h"

#include "store/KelvaroError.h"

namespace ReportCatalogue {

const QVector<Entry> &entries()
{
    static const QVector<Entry> list = {
        {QStringLiteral("Power Rankings"), QStringLiteral("Power.rpt"),
         QStringLiteral("Power Rankings")},
        {QStringLiteral("Rushing"), QStringLiteral("Rushing.rpt"), QStringLiteral("Rushing")},
        {QStringLiteral("Passing"), QStringLiteral("Passing.rpt"), QStringLiteral("Passing")},
        {QStringLiteral("Yards Per Point"), QStringLiteral("Yards_Per_Point.rpt"),
         QStringLiteral("Yards per Point")},
        {QStringLiteral("Yards Per Play"), QStringLiteral("Yards_Per_Play.rpt"),
         QStringLiteral("Yards per Play")},
        {QStringLiteral("Take Away/Give Away"), QStringLiteral("Take_Give.rpt"),
         QStringLiteral("Take Away/Give Away")},
        {QStringLiteral("Predictions"), QStringLiteral("Prediction.rpt"),
         QStringLiteral("Predictions")},
        {QStringLiteral("Scoring"), QStringLiteral("Scoring.rpt"), QStringLiteral("Scoring")},
        {QStringLiteral("Scores"), QStringLiteral("Scores.rpt"), QStringLiteral("Scores")},
        {QStringLiteral("Model Record"), QStringLiteral("Model_Record.rpt"),
         QStringLiteral("Model Record")},
        {QStringLiteral("ATS & Totals"), QStringLiteral("ATS_Totals.rpt"),
         QStringLiteral("ATS & Totals")},
        {QStringLiteral("Bet Record"), QStringLiteral("Bet_Record.rpt"),
         QStringLiteral("Bet Record")},
    };
    return list;
}

std::optional<Entry> find(const QString &text)
{
    for (const Entry &e : entries()) {
        if (e.listText == text)
            return e;
    }
    return std::nullopt;
}

Entry require(const QString &text)
{
    if (auto e = find(text))
        return *e;
    throw KelvaroError(QStringLiteral("The report list has no report \"%1\".").arg(text));
}

std::optional<Entry> findByNameOrFile(const QString &name)
{
    for (const Entry &e : entries()) {
        if (e.listText.compare(name, Qt::CaseInsensitive) == 0 ||
            e.fileName.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    }
    return std::nullopt;
}

} // namespace ReportCatalogue
