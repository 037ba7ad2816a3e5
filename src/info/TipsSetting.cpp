#include "TipsSetting.h"

#include <QSettings>

namespace TipsSetting {

namespace {
QString key()
{
    return QStringLiteral("Options/Show Tips at Startup");
}
} // namespace

int showTipsAtStartup()
{
    const QVariant stored = QSettings().value(key());
    if (!stored.isValid())
        return 1;
    bool whole = false;
    const int value = stored.toString().trimmed().toInt(&whole);
    if (whole)
        return value;
    storeShowTipsAtStartup(1);
    return 1;
}

void storeShowTipsAtStartup(int value)
{
    QSettings().setValue(key(), QString::number(value));
}

} // namespace TipsSetting
