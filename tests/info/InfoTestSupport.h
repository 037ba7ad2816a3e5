#pragma once

#include "support/WindowTest.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Shared by the tip window and about box tests.
namespace InfoTest {

template <typename T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

inline QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

} // namespace InfoTest

// A test main whose user settings live in a temporary folder, under the application's own names.
#define KELVARO_TEST_MAIN_WITH_ISOLATED_SETTINGS(TestObject)                                       \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir settingsHome;                                                                \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsHome.path()));                        \
        QApplication app(argc, argv);                                                              \
        QApplication::setOrganizationName(QStringLiteral("Kelvaro"));                              \
        QApplication::setApplicationName(QStringLiteral("kelvaro98"));                             \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
