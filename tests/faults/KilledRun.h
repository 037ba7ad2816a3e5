#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Runs `program` with the kill_at_call shim preloaded, killed at call `n` of `kind` ("rename",
// "fsync"); true when it was killed, false when it finished first. A run that fails on its own
// ends the test, as nothing after it would mean anything.
inline bool runKilledAt(const QString &program, const QStringList &arguments, const QString &kind,
                        int n)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_AT_CALL_LIBRARY));
    environment.insert(QStringLiteral("KILL_AT_CALL"), QStringLiteral("%1:%2").arg(kind).arg(n));
    // A sanitizer's run-time must come first among the libraries; here the shim does.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    if (!child.waitForFinished(30000))
        qFatal("%s did not finish", qPrintable(program));
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), child.readAllStandardError().constData());
    return child.exitStatus() == QProcess::CrashExit;
}
