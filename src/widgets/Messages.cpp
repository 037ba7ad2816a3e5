#include "Messages.h"

#include "store/KelvaroError.h"

namespace Messages {

namespace {
Handler &handler()
{
    static Handler h;
    return h;
}
SaveHandler &saveHandler()
{
    static SaveHandler h;
    return h;
}
} // namespace

void setHandler(Handler h)
{
    handler() = std::move(h);
}

void setSaveHandler(SaveHandler h)
{
    saveHandler() = std::move(h);
}

void inform(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    if (handler()) {
        handler()({icon, title, text, false});
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool ask(QWidget *parent, const QString &title, const QString &text)
{
    if (handler())
        return handler()({QMessageBox::Question, title, text, true});
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

Unsaved askToSave(QWidget *parent, const QString &title, const QString &text)
{
    const Shown shown{QMessageBox::Question, title, text, true};
    if (saveHandler())
        return saveHandler()(shown);
    if (handler())
        return handler()(shown) ? Unsaved::Save : Unsaved::Cancel;
    switch (QMessageBox::question(parent, title, text,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
    case QMessageBox::Save:
        return Unsaved::Save;
    case QMessageBox::Discard:
        return Unsaved::Discard;
    default:
        return Unsaved::Cancel;
    }
}

void showError(QWidget *parent, const KelvaroError &error)
{
    inform(parent, QMessageBox::Critical, applicationTitle(), error.message());
}

bool guard(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const KelvaroError &error) {
        showError(parent, error);
        return false;
    }
}

} // namespace Messages
