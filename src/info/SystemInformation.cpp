#include "SystemInformation.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace SystemInformation {

namespace {
// Common system-information programs of desktops without a registry, best first.
const QStringList &commonTools()
{
    static const QStringList tools{QStringLiteral("gnome-system-monitor"),
                                   QStringLiteral("kinfocenter"), QStringLiteral("hardinfo2"),
                                   QStringLiteral("hardinfo"), QStringLiteral("lshw-gtk")};
    return tools;
}

QString firstToolOn(const QStringList &searchPaths)
{
    for (const QString &tool : commonTools()) {
        const QString found = QStandardPaths::findExecutable(tool, searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return {};
}
} // namespace

Registry::Reader standIn(const QString &file, const QStringList &searchPaths)
{
    return [file, searchPaths](const QString &keyName,
                               const QString &valueName) -> std::optional<Registry::Value> {
        QSettings values(file, QSettings::IniFormat);
        QString key = keyName;
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QVariant stored = values.value(key + QLatin1Char('/') + valueName);
        if (stored.isValid())
            return Registry::Value{Registry::TextType, stored.toString().toLocal8Bit()};
        if (keyName == pathKey() && valueName == pathValue()) {
            const QString tool = firstToolOn(searchPaths);
            if (!tool.isEmpty())
                return Registry::Value{Registry::TextType, tool.toLocal8Bit()};
        }
        return std::nullopt;
    };
}

QString standInFile()
{
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                             QStringLiteral("/system-information.ini");
    return QSettings().value(QStringLiteral("SystemInfo/RegistryFile"), fallback).toString();
}

Registry::Reader registry()
{
#ifdef Q_OS_WIN
    return Registry::localMachine();
#else
    return standIn(standInFile());
#endif
}

bool startDetached(const QString &program)
{
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

bool StartSysInfo(const Registry::Reader &read, const Starter &start)
{
    QString value;
    if (Registry::GetKeyValue(read, pathKey(), pathValue(), value))
        return start(value);
    if (Registry::GetKeyValue(read, folderKey(), folderValue(), value) && !value.isEmpty()) {
        const QString program = QDir(value).filePath(programFile());
        if (QFileInfo(program).isFile())
            return start(program);
    }
    return false;
}

} // namespace SystemInformation
