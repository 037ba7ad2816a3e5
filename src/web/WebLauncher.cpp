#include "WebLauncher.h"

#include <QDesktopServices>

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

LaunchResult StartURL(const QString &address)
{
    if (address.trimmed().isEmpty())
        return LaunchResult::Empty;
    const QUrl url = webAddress(address);
    if (!url.isValid())
        return LaunchResult::NotWebAddress;
    return QDesktopServices::openUrl(url) ? LaunchResult::Opened : LaunchResult::NotOpened;
}
