#include "Registry.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace Registry {

std::optional<QString> decode(const Value &value)
{
    if (value.data.size() > BufferSize)
        return std::nullopt;
    QByteArray bytes = value.data;
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    switch (value.type) {
    case TextType:
        return QString::fromLocal8Bit(bytes);
    case NumberType: {
        QString hex = QStringLiteral("&h");
        for (qsizetype i = bytes.size() - 1; i >= 0; --i)
            hex += QStringLiteral("%1").arg(quint8(bytes.at(i)), 2, 16, QLatin1Char('0')).toUpper();
        return hex;
    }
    default:
        return QString();
    }
}

bool GetKeyValue(const Reader &read, const QString &keyName, const QString &valueName,
                 QString &value)
{
    value.clear();
    const std::optional<Value> raw = read(keyName, valueName);
    if (!raw)
        return false;
    const std::optional<QString> text = decode(*raw);
    if (!text)
        return false;
    value = *text;
    return true;
}

#ifdef Q_OS_WIN
Reader localMachine()
{
    return [](const QString &keyName, const QString &valueName) -> std::optional<Value> {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName.toLocal8Bit().constData(), 0, KEY_QUERY_VALUE,
                          &key) != ERROR_SUCCESS)
            return std::nullopt;
        QByteArray buffer(BufferSize, '\0');
        DWORD type = 0;
        DWORD size = DWORD(BufferSize);
        const LONG status = RegQueryValueExA(key, valueName.toLocal8Bit().constData(), nullptr,
                                             &type, reinterpret_cast<LPBYTE>(buffer.data()), &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        buffer.truncate(qsizetype(size));
        return Value{quint32(type), buffer};
    };
}
#endif

} // namespace Registry
