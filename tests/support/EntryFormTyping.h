#pragma once

#include "support/BoxScoreFixture.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Keying a box score into the statistics entry form, as a user does.
namespace EntryFormTyping {

// How the typing gets from box to box.
enum class Move {
    Focus, // each box is given the focus and emptied first
    Enter, // Enter leaves each box, and must lead to the next in the form's order
};

// Types `texts` (a box's name to its text) into the form `form`, box by box in the form's order.
inline void typeBoxScore(QWidget *form, const QHash<QString, QString> &texts,
                         Move move = Move::Focus)
{
    for (const BoxScore::Box &spec : BoxScore::boxes()) {
        auto *box = form->findChild<QLineEdit *>(spec.name);
        QVERIFY2(box, qPrintable(spec.name));
        QString text = texts.value(spec.name);
        if (spec.stat == BoxScore::TimeOfPossession)
            text.remove(QLatin1Char(':')); // the mask supplies the colon
        if (move == Move::Focus) {
            WindowTest::typeInto(box, text);
            continue;
        }
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), spec.name);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
}

// Types `texts` into the form `form` and clicks "&Save".
inline void saveBoxScore(QWidget *form, const QHash<QString, QString> &texts)
{
    typeBoxScore(form, texts);
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("SSCommand1")), Qt::LeftButton);
}

} // namespace EntryFormTyping
