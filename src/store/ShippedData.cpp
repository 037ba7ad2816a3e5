#include "ShippedData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ShippedData {

QString path(const QString &relative)
{
    const QDir programs(QCoreApplication::applicationDirPath());
    QStringList places;
    const QString fromEnvironment = qEnvironmentVariable("KELVARO_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        places << fromEnvironment;
    places << programs.path() << programs.filePath(QStringLiteral(KELVARO_DATA_FROM_PROGRAMS));
    for (const QString &place : places) {
        const QString candidate = QDir(place).filePath(relative);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return programs.filePath(relative);
}

} // namespace ShippedData
