#include "ShippedData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ShippedData {

QString applicationDirectory()
{
    return QCoreApplication::applicationDirPath();
}

QString path(const QString &relative)
{
    QStringList places;
    const QString fromEnvironment = qEnvironmentVariable("KELVARO_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        places << fromEnvironment;
    places << applicationDirectory() << applicationDirectory() + QStringLiteral("/../share/kelvaro98");
    for (const QString &place : places) {
        const QString candidate = QDir(place).filePath(relative);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QDir(applicationDirectory()).filePath(relative);
}

} // namespace ShippedData
