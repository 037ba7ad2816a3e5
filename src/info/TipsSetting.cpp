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
    bool whole = false;
    const int value = QSettings().value(key()).toString().trimmed().toInt(&whole);
    return whole ? value : 1;
}

void storeShowTipsAtStartup(int value)
{
    QSettings().setValue(key(), QString::number(value));
}

} // namespace TipsSetting
