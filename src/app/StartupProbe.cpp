#include "StartupProbe.h"

#include "Main_frm.h"
#include "frmSplash.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace {

// Peak resident memory in kB, as the kernel reports it.
qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

} // namespace

bool StartupProbe::requested()
{
    return qEnvironmentVariableIsSet("KELVARO_STARTUP_PROBE");
}

StartupProbe::StartupProbe(const QElapsedTimer &sinceStart, QObject *parent)
    : QObject(parent), m_sinceStart(sinceStart)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (qobject_cast<frmSplash *>(watched) && !m_splashPressed) {
            m_splashPressed = true;
            QCoreApplication::postEvent(watched,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Space,
                                                      Qt::NoModifier, QStringLiteral(" ")));
        } else if (auto *shown = qobject_cast<Main_frm *>(watched)) {
            const qint64 elapsed = m_sinceStart.elapsed();
            // Once the loop has ended, after the events already queued (the frame's repaints
            // among them), the season is let go as File → Exit does: the next start finds the
            // folder as a finished run leaves it, not with a crashed run's lock.
            const QPointer<Main_frm> frame(shown);
            connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [frame] {
                if (frame)
                    frame->releaseSeasonAtExit();
            });
            QTimer::singleShot(0, this, [elapsed] {
                std::printf("startup_ms=%lld peak_rss_kb=%lld\n", static_cast<long long>(elapsed),
                            static_cast<long long>(peakResidentKb()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
