#pragma once

#include "app/Messages.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

// For tests that drive real windows.
namespace WindowTest {

// Deletes every top-level window a test left open; one window may own others, hence the guards.
inline void closeAllWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

} // namespace WindowTest
