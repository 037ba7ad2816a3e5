#pragma once

#include <QElapsedTimer>
#include <QObject>

// With KELVARO_STARTUP_PROBE set, the run presses a key on the splash by itself, and once the main
// frame is on screen prints the time since the process began and its peak memory, then quits,
// letting go of the season as File → Exit does.
// Benchmarks use it to time a start.
class StartupProbe final : public QObject
{
    Q_OBJECT
public:
    static bool requested();
    explicit StartupProbe(const QElapsedTimer &sinceStart, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_sinceStart;
    bool m_splashPressed = false;
};
