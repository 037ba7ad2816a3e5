#include "LaunchReport.h"

#include "app/Main_frm.h"

#include <QCoreApplication>

namespace {
QString launchText(LaunchResult result, const QString &what, const QString &address,
                   const QString &whereToSet)
{
    const QString shown = address.trimmed();
    switch (result) {
    case LaunchResult::Opened:
        return QCoreApplication::translate("LaunchReport", "Opened %1 in the web browser.")
            .arg(webAddress(address).toDisplayString());
    case LaunchResult::Empty:
        return QCoreApplication::translate("LaunchReport", "The %1 is empty; set it in %2.")
            .arg(what, whereToSet);
    case LaunchResult::NotWebAddress:
        return QCoreApplication::translate(
                   "LaunchReport",
                   "The %1 \"%2\" is not a web address (http or https); nothing was opened.")
            .arg(what, shown);
    case LaunchResult::NotOpened:
        return QCoreApplication::translate("LaunchReport",
                                           "No web browser could be started for the %1 %2.")
            .arg(what, webAddress(address).toDisplayString());
    }
    return {};
}
} // namespace

void launchAndReport(const QString &address, const QString &what, const QString &whereToSet)
{
    StartURL(address, [=](LaunchResult result) {
        if (Main_frm *frame = Main_frm::instance())
            frame->showStatus(launchText(result, what, address, whereToSet));
    });
}
