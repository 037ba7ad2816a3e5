#pragma once

#include "Registry.h"

#include <QString>
#include <QStringList>
#include <functional>

// Finding and starting the operating system's system-information tool.
namespace SystemInformation {

// Where the registry says the tool is: the program itself, else the folder holding ProgramFile.
inline QString pathKey()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
}
inline QString pathValue()
{
    return QStringLiteral("PATH");
}
inline QString folderKey()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
}
inline QString folderValue()
{
    return QStringLiteral("MSINFO");
}
inline QString programFile()
{
    return QStringLiteral("MSINFO32.EXE");
}

inline QString unavailableMessage()
{
    return QStringLiteral("System Information Is Unavailable At This Time");
}

// Without a registry, an INI file stands in for the two values, for example
//   [SOFTWARE\Microsoft\Shared Tools\MSINFO]
//   PATH=/usr/bin/hardinfo
// Where it names no program, the first common system-information program found in
// `searchPaths` (the system PATH when empty) answers for that value.
Registry::Reader standIn(const QString &file, const QStringList &searchPaths = {});
// The stand-in file's path: setting "SystemInfo/RegistryFile", by default in the user's
// configuration folder.
QString standInFile();
// The registry on Windows, the stand-in file elsewhere.
Registry::Reader registry();

// Starts `program` as a process of its own, without a shell; false when it cannot start.
using Starter = std::function<bool(const QString &program)>;
bool startDetached(const QString &program);

// Starts the tool named by the registry, trying the program value first and the folder value
// only when that is missing. False when no tool was started: the caller shows unavailableMessage().
bool StartSysInfo(const Registry::Reader &read = registry(), const Starter &start = startDetached);

} // namespace SystemInformation
