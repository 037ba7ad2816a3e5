#pragma once

#include "entry/BoxScoreFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Puts the fixture's valid box score in the statistics entry form `form` and clicks "&Save".
inline void saveValidBoxScore(QWidget *form)
{
    const QHash<QString, QString> texts = validBoxScore();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        form->findChild<QLineEdit *>(it.key())->setText(it.value());
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("SSCommand1")), Qt::LeftButton);
}
