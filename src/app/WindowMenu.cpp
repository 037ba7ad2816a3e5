#include "WindowMenu.h"

#include "widgets/Windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

WindowMenu::WindowMenu(QMdiArea *area, QWidget *parent) : QMenu(tr("&Window"), parent), m_area(area)
{
    setObjectName(QStringLiteral("Window"));
    const auto add = [this](const char *name, const QString &caption,
                            const QList<QKeySequence> &keys, auto handler) {
        QAction *action = addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        // The shortcuts work wherever the focus is in the frame, a child's boxes included.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, m_area, handler);
        parentWidget()->addAction(action);
        return action;
    };
    add("Cascade", tr("&Cascade"), {}, &QMdiArea::cascadeSubWindows);
    add("Tile", tr("&Tile"), {}, &QMdiArea::tileSubWindows);
    add("CloseWindow", tr("Cl&ose"),
        {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)},
        &QMdiArea::closeActiveSubWindow);
    add("CloseAll", tr("Close &All"), {}, [] { Windows::closeAll(); });
    add("NextWindow", tr("&Next"), {QKeySequence(Qt::CTRL | Qt::Key_Tab)},
        &QMdiArea::activateNextSubWindow);
    add("PreviousWindow", tr("&Previous"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
        &QMdiArea::activatePreviousSubWindow);
    addSeparator();
    connect(this, &QMenu::aboutToShow, this, &WindowMenu::listWindows);
}

void WindowMenu::listWindows()
{
    qDeleteAll(m_windowEntries);
    m_windowEntries.clear();
    const QList<QMdiSubWindow *> windows = m_area->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows.at(i);
        QString caption = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *entry = addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        entry->setCheckable(true);
        entry->setChecked(sub == m_area->activeSubWindow());
        connect(entry, &QAction::triggered, m_area, [this, window = QPointer<QMdiSubWindow>(sub)] {
            if (window)
                m_area->setActiveSubWindow(window);
        });
        m_windowEntries << entry;
    }
}
