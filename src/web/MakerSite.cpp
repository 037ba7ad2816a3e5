#include "MakerSite.h"

#include <QSettings>

namespace MakerSite {

QString caption()
{
    return QSettings()
        .value(QStringLiteral("Web/MakerSiteCaption"), QStringLiteral("Kelvaro on the &Web"))
        .toString();
}

QString address()
{
    // A placeholder until the project has a site of its own.
    return QSettings()
        .value(QStringLiteral("Web/MakerSiteAddress"),
               QStringLiteral("https://kelvaro.example.com/"))
        .toString();
}

} // namespace MakerSite
