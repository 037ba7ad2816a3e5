#pragma once

#include <QString>
#include <QUrl>

// What became of an address handed to StartURL; the windows turn it into a status line.
enum class LaunchResult : qint32 {
    Opened = 0,        // handed to the desktop's browser
    Empty = 1,         // no address at all
    NotWebAddress = 2, // not http or https: opening it could start a program
    NotOpened = 3,     // the desktop found nothing to open it with
};

// `text` as a web page address: http or https, "www." read as http. Anything else (a path,
// "file:", "javascript:", a program name) gives an invalid QUrl.
QUrl webAddress(const QString &text);

// What the address editors may store: nothing at all, or a web address.
bool isStorableAddress(const QString &text);

// The one web page launcher: opens a web address in the user's browser, opens nothing else.
LaunchResult StartURL(const QString &address);
