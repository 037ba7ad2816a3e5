#include "CrystalReport.h"

#include "QueryProgress.h"
#include "ReportEngine.h"
#include "ReportViewer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

CrystalReport::CrystalReport(QObject *parent) : QObject(parent) {}

void CrystalReport::setAction(int action)
{
    if (action != 1)
        return;
    emit runRequested();
    run();
}

void CrystalReport::run()
{
    const QString heading = m_reportTitle.isEmpty() ? m_windowTitle : m_reportTitle;
    QueryProgress progress(m_parentWindow, m_reportFileName);
    ReportData::Limits limits;
    limits.keepGoing = [&progress] { return progress.keepGoing(); };
    auto *viewer = new ReportViewer(ReportEngine::produce(m_reportFileName, heading, limits));
    viewer->setWindowTitle(m_windowTitle.isEmpty() ? viewer->report().heading : m_windowTitle);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea *area = m_parentWindow ? m_parentWindow->findChild<QMdiArea *>() : nullptr;
    if (!area) {
        viewer->setParent(m_parentWindow, Qt::Window);
        viewer->show();
        viewer->activateWindow();
        return;
    }
    const QSize wanted = viewer->size();
    QMdiSubWindow *sub = area->addSubWindow(viewer);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    const QSize room = area->viewport()->size();
    sub->resize(wanted.boundedTo(room));
    sub->show();
    // The work area cascades new windows; pull one back in where the cascade runs off its edge.
    const QRect placed = sub->geometry();
    sub->move(std::max(0, std::min(placed.x(), room.width() - placed.width())),
              std::max(0, std::min(placed.y(), room.height() - placed.height())));
    area->setActiveSubWindow(sub);
    m_parentWindow->activateWindow();
}
