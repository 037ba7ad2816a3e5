#include "app/Messages.h"
#include "app/StartupProbe.h"
#include "app/frmSplash.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/SchemaCheck.h"
#include "store/SeasonLock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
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
        // A season missing a table or field the windows read is told now, by name, rather than
        // read as zeros later. A folder without a season is offered a new one by the frame.
        if (QFileInfo::exists(QString::fromLatin1(LeagueDatabase::FileName)))
            SchemaCheck::verifySeason(LeagueDatabase({}, LeagueDatabase::Mode::ReadOnly));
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
