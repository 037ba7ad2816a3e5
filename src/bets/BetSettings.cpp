#include "BetSettings.h"

#include <QSettings>
#include <cmath>
#include <optional>

namespace BetSettings {

namespace {

// The setting `key` as a number, none when unset or not a finite number.
std::optional<double> numberAt(const QString &key)
{
    bool ok = false;
    const double value = QSettings().value(key).toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

double startingBankroll()
{
    const std::optional<double> value = numberAt(QString::fromLatin1(StartingBankrollKey));
    return value && *value > 0 ? *value : DefaultStartingBankroll;
}

double kellyShare()
{
    const std::optional<double> value = numberAt(QStringLiteral("Bets/KellyShare"));
    return value && *value > 0 && *value <= 1 ? *value : 0.5;
}

} // namespace BetSettings
