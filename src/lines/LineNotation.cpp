#include "LineNotation.h"

#include <cmath>

namespace LineNotation {

QString points(double value)
{
    const double tenths = std::round(value * 10);
    if (std::fmod(tenths, 10) == 0)
        return QString::number(tenths / 10, 'f', 0);
    return QString::number(tenths / 10, 'f', 1);
}

QString favourite(double homeMargin, const QString &away, const QString &home)
{
    const double rounded = std::round(std::abs(homeMargin) * 10) / 10;
    if (rounded == 0)
        return QStringLiteral("PK");
    return QStringLiteral("%1 \u2212%2").arg(homeMargin > 0 ? home : away, points(rounded));
}

} // namespace LineNotation
