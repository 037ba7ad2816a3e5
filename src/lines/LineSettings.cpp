#include "LineSettings.h"

#include <QSettings>

namespace LineSettings {

double pickThreshold()
{
    constexpr double fallback = 3;
    bool ok = false;
    const double value =
        QSettings().value(QStringLiteral("Lines/PickThreshold")).toString().trimmed().toDouble(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace LineSettings
