#include "Team_Matchups.h"

#include "matchups/MatchupBuilder.h"
#include "reports/ui/ReportRunner.h"
#include "store/KelvaroError.h"
#include "store/OpenSeason.h"
#include "widgets/Messages.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString noGamesIn(qint16 week)
{
    return Team_Matchups::tr("No games are scheduled for week %1.").arg(week);
}

} // namespace

Team_Matchups::Team_Matchups(OpenSeason &season, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_season(season)
{
    setObjectName(QStringLiteral("Team_Matchups"));
    setWindowTitle(tr("Team Matchups"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(429, 38); // 6435 x 570 twips

    m_pleaseWait = new QLabel(tr("Please Wait Retrieving Data............"), this);
    m_pleaseWait->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(18);
    m_pleaseWait->setFont(font);
    QPalette palette = m_pleaseWait->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_pleaseWait->setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pleaseWait);

    m_matchupReport = new ReportRunner(season, this);
    m_matchupReport->setObjectName(QStringLiteral("CrystalReport1"));
    m_matchupReport->setReportFileName(QStringLiteral("Kv_match_analysis.rpt"));
    m_matchupReport->setWindowTitle(tr("Matchups"));
    m_matchupReport->setReportTitle(QStringLiteral("Kelvaro Team Matchups"));
    // The open sheet follows the season as a fresh one is built: of the week the cursor is in.
    m_matchupReport->setPrepareAgain([season = &m_season] {
        const MatchupBuilder::Outcome outcome = MatchupBuilder::build(season->folder());
        if (outcome.games == 0)
            throw KelvaroError(noGamesIn(outcome.week));
    });

    Windows::centreOnScreen(this);

    // The build waits for the first tick so that the message is on screen while it runs.
    m_buildDelay = new QTimer(this);
    m_buildDelay->setObjectName(QStringLiteral("Timer1"));
    m_buildDelay->setInterval(1000);
    m_buildDelay->setSingleShot(true);
    connect(m_buildDelay, &QTimer::timeout, this, &Team_Matchups::Timer1_Timer);
    m_buildDelay->start();
}

bool Team_Matchups::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // A message box of the build takes the focus too; the window goes once the build is over.
        if (m_inTimer)
            m_closeAfterTimer = true;
        else
            close();
    }
    return QWidget::event(event);
}

void Team_Matchups::Timer1_Timer()
{
    m_inTimer = true;
    bool requested = false;
    Messages::guard(this, [&] {
        const MatchupBuilder::Outcome outcome = MatchupBuilder::build(m_season.folder());
        if (outcome.games == 0) {
            Messages::inform(this, QMessageBox::Information, Messages::title(),
                             noGamesIn(outcome.week));
            return;
        }
        requested = true;
        requestReport();
    });
    m_inTimer = false;
    // Without a report to wait for, the message was the last word.
    if (m_closeAfterTimer || !requested)
        close();
}

void Team_Matchups::requestReport()
{
    m_matchupReport->setParentWindow(Windows::hostWindow());
    m_matchupReport->setAction(1);
}
