#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// What became of an address handed to StartURL; the windows turn it into a status line.
enum class LaunchResult : qint32 {
    Opened = 0,        // the desktop's opener started a browser with it
    Empty = 1,         // no address at all
    NotWebAddress = 2, // not http or https: opening it could start a program
    NotOpened = 3,     // the opener failed or could not be started
};

// `text` as a web page address: http or https, "www." read as http. Anything else (a path,
// "file:", "javascript:", a program name) gives an invalid QUrl.
QUrl webAddress(const QString &text);

// What the address editors may store: nothing at all, or a web address.
bool isStorableAddress(const QString &text);

// The one web page launcher: opens a web address in the user's browser, opens nothing else.
// `done` hears the outcome once: at once for a refused address, else when the opener has ended
// (on Linux `xdg-open`, by its exit code). Nothing waits for it meanwhile.
void StartURL(const QString &address, const std::function<void(LaunchResult)> &done);
