#pragma once

#include "widgets/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

// For tests that drive real windows.
namespace WindowTest {

// Every message box goes into `shown` instead of the screen, from start() until closeEverything()
// or the catcher's end; each question is answered `answer`.
class MessageCatcher
{
public:
    MessageCatcher() = default;
    MessageCatcher(const MessageCatcher &) = delete; // the handler holds this one
    MessageCatcher &operator=(const MessageCatcher &) = delete;
    ~MessageCatcher()
    {
        Messages::setHandler({});
        Messages::setSaveHandler({});
    }

    // Catches afresh: what was caught before is dropped.
    void start(bool answerToQuestions)
    {
        shown.clear();
        answer = answerToQuestions;
        Messages::setHandler([this](const Messages::Shown &message) {
            shown << message;
            return answer;
        });
        Messages::setSaveHandler([this](const Messages::Shown &message) {
            shown << message;
            return unsaved;
        });
    }

    // The text of each message, in the order shown.
    QStringList texts() const
    {
        QStringList all;
        for (const Messages::Shown &message : shown)
            all << message.text;
        return all;
    }

    QList<Messages::Shown> shown;
    bool answer = false;                                 // may change while catching
    Messages::Unsaved unsaved = Messages::Unsaved::Save; // the answer to askToSave
};

// The control of `window` named `name`; a control that is not there ends the run.
template <typename T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The team box of the schedule form `form` whose `index` property is `index`, or null.
inline QComboBox *scheduleBox(QWidget *form, int index)
{
    for (QComboBox *box : form->findChildren<QComboBox *>(QStringLiteral("DBCombo1"))) {
        if (box->property("index").toInt() == index)
            return box;
    }
    return nullptr;
}

// Empties `box` and types `text` into it, as a user does.
inline void typeInto(QWidget *box, const QString &text)
{
    QVERIFY(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Ends a test: no window and no message handler is left behind. One window may own others,
// hence the guards.
inline void closeEverything()
{
    // Only windows of their own: a window with a parent (a list's popup, a dialog of the frame)
    // goes with it, and deleting it first would leave its parent pointing at nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            windows << w;
    }
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    Messages::setHandler({});
    Messages::setSaveHandler({});
}

} // namespace WindowTest
