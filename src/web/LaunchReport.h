#pragma once

#include "WebLauncher.h"

#include <QString>

// The menu path to the address editor, as the user reads it in a message.
inline QString urlManagerPlace()
{
    return QStringLiteral("Maintainance \u2192 URL Manager");
}

// Tells the user in the main frame's status bar what became of `address`, named as `what`
// ("lines address"); an empty address is told together with `whereToSet`.
void reportLaunch(LaunchResult result, const QString &what, const QString &address,
                  const QString &whereToSet);
