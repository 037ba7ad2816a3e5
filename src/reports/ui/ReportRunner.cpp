#include "ReportRunner.h"

#include "QueryProgress.h"
#include "ReportViewer.h"
#include "reports/ReportEngine.h"

#include "store/OpenSeason.h"
#include "widgets/Windows.h"

ReportRunner::ReportRunner(OpenSeason &season, QObject *parent) : QObject(parent), m_season(season)
{}

void ReportRunner::setAction(int action)
{
    if (action != 1)
        return;
    emit runRequested();
    run();
}

void ReportRunner::run()
{
    // The viewer keeps what produces its report, to follow the season's changes with it.
    const auto produce = [season = &m_season, file = m_reportFileName,
                          heading = m_reportTitle.isEmpty() ? m_windowTitle : m_reportTitle](
                             QWidget *progressParent) {
        QueryProgress progress(progressParent, file);
        ReportData::Limits limits;
        limits.keepGoing = [&progress] { return progress.keepGoing(); };
        return ReportEngine::produce(season->folder(), file, heading, limits);
    };
    const auto produceAgain = [produce, prepare = m_prepareAgain](QWidget *progressParent) {
        if (prepare)
            prepare();
        return produce(progressParent);
    };
    Report report = produce(m_parentWindow);
    // One viewer per report file: a second run refreshes it and brings it to the front.
    const QString name = QStringLiteral("ReportViewer ") + m_reportFileName;
    if (auto *open = qobject_cast<ReportViewer *>(Windows::find(name))) {
        open->showReport(std::move(report));
        open->setProduceAgain(produceAgain);
        Windows::bringToFront(open);
        return;
    }
    auto *viewer = new ReportViewer(m_season, std::move(report));
    viewer->setProduceAgain(produceAgain);
    viewer->setWindowTitle(m_windowTitle.isEmpty() ? viewer->report().heading : m_windowTitle);
    if (m_parentWindow && m_parentWindow == Windows::hostWindow()) {
        Windows::adopt(name, viewer, Windows::Placement::Child);
        return;
    }
    viewer->setParent(m_parentWindow, Qt::Window);
    Windows::adopt(name, viewer, Windows::Placement::TopLevel);
}
