#pragma once

#include "WebLauncher.h"

#include <QCoreApplication>
#include <QString>

// The menu path to the address editor, as the user reads it in a message.
inline QString urlManagerPlace()
{
    return QCoreApplication::translate("LaunchReport", "Maintainance \u2192 URL Manager");
}

// Opens `address` and tells the user in the main frame's status bar what became of it, named as
// `what` ("lines address"); an empty address is told together with `whereToSet`.
void launchAndReport(const QString &address, const QString &what, const QString &whereToSet);
