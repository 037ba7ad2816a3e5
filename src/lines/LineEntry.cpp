#include "LineEntry.h"

#include "store/KelvaroError.h"

#include <cmath>

namespace LineEntry {

namespace {

[[noreturn]] void refuse(const Typed &typed, const QString &why)
{
    throw KelvaroError(QStringLiteral("%1 at %2: %3").arg(typed.away, typed.home, why));
}

// A figure in halves, or none for an empty text; named by `noun` with its `verb` in a refusal
// ("points are", "total is").
std::optional<double> halves(const Typed &typed, const QString &text, const char *noun,
                             const char *verb)
{
    const QString what = QString::fromLatin1(noun);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        refuse(typed, QStringLiteral("the %1 \"%2\" %3 not a number.")
                          .arg(what, trimmed, QString::fromLatin1(verb)));
    if (!inHalves(value))
        refuse(typed, QStringLiteral("the %1 \"%2\" %3 not in halves (such as 3 or 3.5).")
                          .arg(what, trimmed, QString::fromLatin1(verb)));
    return value;
}

} // namespace

bool inHalves(double value)
{
    return std::fmod(value, 0.5) == 0; // not value * 2, which overflows for a huge figure
}

Values parse(const Typed &typed)
{
    Values values;
    const QString points = typed.points.trimmed();
    const std::optional<double> favoured =
        points.compare(QLatin1String("PK"), Qt::CaseInsensitive) == 0
            ? std::optional<double>(0)
            : halves(typed, points, "points", "are");
    if (favoured) {
        if (*favoured < 0)
            refuse(typed, QStringLiteral("the points \"%1\" are below 0; choose the favourite "
                                         "instead.")
                              .arg(points));
        if (*favoured > MaxPoints)
            refuse(typed,
                   QStringLiteral("the points \"%1\" are above %2.").arg(points).arg(MaxPoints));
        values.spread = typed.favourite == Favourite::Home ? *favoured : -*favoured;
        if (*values.spread == 0)
            values.spread = 0; // no "-0" stored for a pick
    }
    values.total = halves(typed, typed.total, "total", "is");
    if (values.total && (*values.total < MinTotal || *values.total > MaxTotal))
        refuse(typed, QStringLiteral("the total \"%1\" is outside %2 to %3.")
                          .arg(typed.total.trimmed())
                          .arg(MinTotal)
                          .arg(MaxTotal));
    return values;
}

} // namespace LineEntry
