#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMdiSubWindow;

// Every window of the system exists at most once. Showing a window brings an open one to the
// front or creates it; closing a window deletes it, so the next showing starts afresh.
namespace Windows {

// Child: inside the main frame's work area, maximised when the window it opens over is.
// Strip: a child of its own fixed size, kept on top at the work area's top left.
// TopLevel: a window of its own.
enum class Placement { Child, Strip, TopLevel };

// What holds the child windows: the main frame, which registers itself with setHost. Windows
// reach it only through these functions.
class Host
{
public:
    virtual ~Host() = default;
    // Shows `window` in the work area as `placement` says (Child or Strip).
    virtual QMdiSubWindow *addChild(QWidget *window, Placement placement) = 0;
    // The window that dialogs and reports open over.
    virtual QWidget *hostWindow() = 0;
};
// The host of the child windows; null before the frame is made and after it is gone.
void setHost(Host *host);
// The host's window, or null when there is none: a parent for dialogs and reports.
QWidget *hostWindow();

// The open window registered under `name`, or null.
QWidget *find(const QString &name);
// The open windows, in no particular order.
QList<QWidget *> openWindows();
// The open windows, the child window the user was on last first, then the other children as
// they were active, then the windows of their own.
QList<QWidget *> lastActiveFirst();
void bringToFront(QWidget *window);
// Registers a new window, makes it delete itself on close and shows it as `placement` says.
// Enter presses whichever of its buttons has the focus.
void adopt(const QString &name, QWidget *window, Placement placement);
// Closes every open window, each running its own closing steps; false when one stayed open
// (its user kept what was typed).
bool closeAll();

// Closes every open window but `keep` and the main frame, at once, so that none holds the season
// open any longer; false when one of them refused to close.
bool closeAllBut(QWidget *keep);

// Places `window` in the middle of the screen, as windows that place themselves do when they load.
void centreOnScreen(QWidget *window);

// A window is registered under its class name.
template <typename W> QString nameOf()
{
    return QString::fromLatin1(W::staticMetaObject.className());
}

// The open window of class W, or null.
template <typename W> W *open()
{
    return qobject_cast<W *>(find(nameOf<W>()));
}

// Window classes declare `static constexpr Windows::Placement placement`.
template <typename W, typename... Args> W *show(Args &&...args)
{
    if (W *window = open<W>()) {
        bringToFront(window);
        return window;
    }
    auto *window = new W(std::forward<Args>(args)...);
    adopt(nameOf<W>(), window, W::placement);
    return window;
}

} // namespace Windows
