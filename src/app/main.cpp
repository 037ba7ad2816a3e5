#include "app/Messages.h"
#include "app/StartupProbe.h"
#include "app/frmSplash.h"
#include "store/KelvaroError.h"
#include "store/SeasonLock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <optional>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvaro98"));
    QApplication::setOrganizationName(QStringLiteral("Kelvaro"));

    std::optional<SeasonLock> lock;
    try {
        lock.emplace(QDir::currentPath());
    } catch (const KelvaroError &error) {
        Messages::showError(nullptr, error);
        return 1;
    }
    std::optional<StartupProbe> probe;
    if (StartupProbe::requested())
        probe.emplace(sinceStart);
    StartUp();
    return QApplication::exec();
}
