#include "WebLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

QUrl webAddress(const QString &text)
{
    QString address = text.trimmed();
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        address.prepend(QLatin1String("http://"));
    const QUrl url(address, QUrl::TolerantMode);
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

bool isStorableAddress(const QString &text)
{
    return text.trimmed().isEmpty() || webAddress(text).isValid();
}

void StartURL(const QString &address, const std::function<void(LaunchResult)> &done)
{
    if (address.trimmed().isEmpty()) {
        done(LaunchResult::Empty);
        return;
    }
    const QUrl url = webAddress(address);
    if (!url.isValid()) {
        done(LaunchResult::NotWebAddress);
        return;
    }
#ifdef Q_OS_LINUX
    // The desktop's own opening answers before it knows whether a browser started.
    auto *opener = new QProcess(QCoreApplication::instance());
    opener->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, done](int exitCode, QProcess::ExitStatus status) {
                         const bool opened = status == QProcess::NormalExit && exitCode == 0;
                         done(opened ? LaunchResult::Opened : LaunchResult::NotOpened);
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, done](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         done(LaunchResult::NotOpened);
                         opener->deleteLater();
                     });
    opener->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
#else
    done(QDesktopServices::openUrl(url) ? LaunchResult::Opened : LaunchResult::NotOpened);
#endif
}
