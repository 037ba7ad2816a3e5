#pragma once

#include "web/WebLauncher.h"

#include <QCoreApplication>
#include <QString>

class OpenSeason;

// The menu path to the address editor, as the user reads it in a message.
inline QString urlManagerPlace()
{
    return QCoreApplication::translate("LaunchReport", "Maintainance \u2192 URL Manager");
}

// Opens `address` and tells the user through `season`'s status line what became of it, named as
// `what` ("lines address"); an empty address is told together with `whereToSet`. The outcome
// comes later and is dropped when the season object is gone by then.
void launchAndReport(OpenSeason &season, const QString &address, const QString &what,
                     const QString &whereToSet);
