#include "Windows.h"

#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <utility>

namespace Windows {

namespace {
QHash<QString, QPointer<QWidget>> &registry()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

Host *&theHost()
{
    static Host *host = nullptr;
    return host;
}

QMdiSubWindow *subWindowOf(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}
} // namespace

void setHost(Host *host)
{
    theHost() = host;
}

QWidget *hostWindow()
{
    return theHost() ? theHost()->hostWindow() : nullptr;
}

QWidget *find(const QString &name)
{
    return registry().value(name).data();
}

QList<QWidget *> openWindows()
{
    QList<QWidget *> windows;
    for (const QPointer<QWidget> &window : std::as_const(registry())) {
        if (window)
            windows << window.data();
    }
    return windows;
}

QList<QWidget *> lastActiveFirst()
{
    QList<QWidget *> windows = openWindows();
    QList<QWidget *> ordered;
    for (QWidget *window : std::as_const(windows)) {
        QMdiSubWindow *sub = subWindowOf(window);
        if (!sub || !sub->mdiArea())
            continue;
        const QList<QMdiSubWindow *> history =
            sub->mdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it) {
            if (windows.contains((*it)->widget()))
                ordered << (*it)->widget();
        }
        break;
    }
    for (QWidget *window : std::as_const(windows)) {
        if (!ordered.contains(window))
            ordered << window;
    }
    return ordered;
}

void bringToFront(QWidget *window)
{
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

bool closeAllBut(QWidget *keep)
{
    const QList<QPointer<QWidget>> windows = registry().values();
    for (const QPointer<QWidget> &window : windows) {
        if (!window || window == keep)
            continue;
        if (!window->close())
            return false;
        delete window.data(); // its connections end now, not at the next turn of the event loop
    }
    return true;
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.left() + (area.width() - window->width()) / 2,
                 area.top() + (area.height() - window->height()) / 2);
}

void adopt(const QString &name, QWidget *window, Placement placement)
{
    // Enter presses the button that has the focus, in every window.
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->setAutoDefault(true);
    registry().insert(name, window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    Host *host = theHost();
    if (placement != Placement::TopLevel && host) {
        host->addChild(window, placement);
        // The new child has the focus, so a window of its own that waited for it, such as the
        // matchup wait, sees itself deactivated.
        host->hostWindow()->activateWindow();
        return;
    }
    bringToFront(window);
}

bool closeAll()
{
    // Unlike closeAllBut, the windows are deleted later: the caller may be running in one of
    // them, as the first-run and new-season windows do when they open a season.
    const QList<QPointer<QWidget>> windows = registry().values();
    bool allClosed = true;
    for (const QPointer<QWidget> &window : windows) {
        if (!window)
            continue;
        QMdiSubWindow *sub = subWindowOf(window);
        allClosed = (sub ? sub->close() : window->close()) && allClosed;
    }
    return allClosed;
}

} // namespace Windows
