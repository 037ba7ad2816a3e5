#pragma once

#include <QMenu>

class QMdiArea;

// The "&Window" menu of a work area: Cascade, Tile, Close, Close All and the open windows, the
// active one checked. Ctrl+Tab and Ctrl+Shift+Tab step through the windows.
class WindowMenu final : public QMenu
{
    Q_OBJECT
public:
    WindowMenu(QMdiArea *area, QWidget *parent);

private:
    void listWindows();

    QMdiArea *m_area;
    QList<QAction *> m_windowEntries;
};
