#include "Line_frm.h"

#include "LaunchReport.h"
#include "store/OpenSeason.h"
#include "widgets/Messages.h"

Line_frm::Line_frm(OpenSeason &season, QWidget *parent)
    : QWidget(parent), m_season(season),
      m_db({QStringLiteral("Lineurl")}, LeagueDatabase::Mode::ReadOnly, season.databasePath()),
      m_lineUrl(m_db, QStringLiteral("Lineurl"))
{
    setObjectName(QStringLiteral("Line_frm"));
    setWindowTitle(tr("Lines"));
    // Runs once the window is in place, before anything of it is painted.
    QMetaObject::invokeMethod(this, &Line_frm::Form_Activate, Qt::QueuedConnection);
}

void Line_frm::Form_Activate()
{
    Messages::guard(this, [this] { checkLines(); });
    close();
}

void Line_frm::checkLines()
{
    // Read afresh: the address may have been saved since the connection opened.
    m_lineUrl.refresh();
    m_lineUrl.setIndex(QString());
    m_lineUrl.moveFirst();
    if (!m_lineUrl.hasCurrentRow()) {
        Messages::inform(
            this, QMessageBox::Information, Messages::title(),
            tr("There is no lines address yet; set one in %1.").arg(urlManagerPlace()));
        return;
    }
    const QString address = m_lineUrl.text(QStringLiteral("LineURL"));
    launchAndReport(m_season, address, tr("lines address"), urlManagerPlace());
}
