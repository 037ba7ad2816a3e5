#include "app/Messages.h"
#include "app/frmSplash.h"
#include "store/KelvaroError.h"
#include "store/SeasonLock.h"

#include <QApplication>
#include <QDir>
#include <optional>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvaro98"));
    QApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvaro 98"));

    std::optional<SeasonLock> lock;
    try {
        lock.emplace(QDir::currentPath());
    } catch (const KelvaroError &error) {
        Messages::showError(nullptr, error);
        return 1;
    }
    StartUp();
    return QApplication::exec();
}
