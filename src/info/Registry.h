#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// Reading values under HKEY_LOCAL_MACHINE, as raw registry data decoded the same way everywhere.
namespace Registry {

// Registry value types, numbered as the registry numbers them.
constexpr quint32 TextType = 1;   // REG_SZ
constexpr quint32 NumberType = 4; // REG_DWORD
// The most data a value may hold to be read.
constexpr qsizetype BufferSize = 1024;

struct Value
{
    quint32 type = TextType;
    QByteArray data;
};

// One value of HKEY_LOCAL_MACHINE by key and value name; nothing when the key or value is missing.
using Reader =
    std::function<std::optional<Value>(const QString &keyName, const QString &valueName)>;

// The text of a raw value: text without its trailing zero byte, a number as "&h" hex from its
// last byte to its first, empty text for other types. Nothing when the data exceeds BufferSize.
std::optional<QString> decode(const Value &value);

// Sets `value` to the decoded value and returns true; on any failure sets it empty, returns false.
bool GetKeyValue(const Reader &read, const QString &keyName, const QString &valueName,
                 QString &value);

#ifdef Q_OS_WIN
// The registry itself.
Reader localMachine();
#endif

} // namespace Registry
