#pragma once

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <functional>

class KelvaroError;

// Every message box of the system goes through here, so that tests can read what the user
// would see and answer questions without a modal loop.
namespace Messages {

inline QString applicationTitle()
{
    return QCoreApplication::translate("Messages", "Kelvaro 98");
}
// The title of the system's own message boxes.
inline QString title()
{
    return QCoreApplication::translate("Messages", "Kelvaro");
}

// Modal box with one OK button.
void inform(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);
// Modal Yes/No question; true for Yes.
bool ask(QWidget *parent, const QString &title, const QString &text);
// What to do with edits not saved when a window closes.
enum class Unsaved { Save, Discard, Cancel };
// Modal Save/Discard/Cancel question; Save is the default, and closing the box cancels.
Unsaved askToSave(QWidget *parent, const QString &title, const QString &text);
// A failure of the store, a file or the report engine: one box titled "Kelvaro 98".
void showError(QWidget *parent, const KelvaroError &error);

// Runs `command`; a KelvaroError ends it with one message box and the application goes on.
// Returns false when the command failed.
bool guard(QWidget *parent, const std::function<void()> &command);

struct Shown
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
    bool question;
};
// Test hook: while set, boxes are not shown; the handler sees each and answers questions.
using Handler = std::function<bool(const Shown &)>;
void setHandler(Handler handler);
// The same for askToSave; without one, a set Handler's Yes saves and its No cancels.
using SaveHandler = std::function<Unsaved(const Shown &)>;
void setSaveHandler(SaveHandler handler);

} // namespace Messages
