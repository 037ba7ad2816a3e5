#include "QueryProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

QueryProgress::QueryProgress(QWidget *parent, const QString &reportFile)
    : m_parent(parent), m_reportFile(reportFile)
{
    m_clock.start();
}

QueryProgress::~QueryProgress() = default;

bool QueryProgress::keepGoing()
{
    // Until the dialog is due no event is handled: a report is often run from inside another
    // widget's event (a pick in the report list), which must not be re-entered.
    if (!m_dialog && m_clock.elapsed() < ShowAfterMs)
        return true;
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(
            QCoreApplication::translate("QueryProgress", "Producing the report \"%1\"\u2026")
                .arg(m_reportFile),
            QCoreApplication::translate("QueryProgress", "Cancel"), 0, 0, m_parent);
        m_dialog->setObjectName(QStringLiteral("QueryProgress"));
        m_dialog->setWindowTitle(QCoreApplication::translate("QueryProgress", "Kelvaro 98"));
        // Modal, so that nothing else is started while the statement holds this thread.
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    }
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}
