#include "CrystalReport.h"

#include "QueryProgress.h"
#include "ReportEngine.h"
#include "ReportViewer.h"

#include "app/Main_frm.h"
#include "widgets/Windows.h"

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
    Main_frm *frame = Main_frm::instance();
    Report report = ReportEngine::produce(m_reportFileName, heading, limits,
                                          frame ? frame->seasonFolder() : QString());
    // One viewer per report file: a second run refreshes it and brings it to the front.
    const QString name = QStringLiteral("ReportViewer ") + m_reportFileName;
    if (auto *open = qobject_cast<ReportViewer *>(Windows::find(name))) {
        open->showReport(std::move(report));
        Windows::bringToFront(open);
        return;
    }
    auto *viewer = new ReportViewer(std::move(report));
    viewer->setWindowTitle(m_windowTitle.isEmpty() ? viewer->report().heading : m_windowTitle);
    if (frame && m_parentWindow == frame) {
        Windows::adopt(name, viewer, Windows::Placement::Child);
        return;
    }
    viewer->setParent(m_parentWindow, Qt::Window);
    Windows::adopt(name, viewer, Windows::Placement::TopLevel);
}
