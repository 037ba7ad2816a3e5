#include "frmFirstRun.h"

#include "widgets/Controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmFirstRun::frmFirstRun()
{
    setObjectName(QStringLiteral("frmFirstRun"));
    setWindowTitle(tr("No Season Open"));

    auto *text =
        new QLabel(tr("<p><b>No season is open.</b></p>"
                      "<p>A season lives in a folder of its own: its database, its progress and "
                      "its report files. Start a new one, with a published schedule if you have "
                      "one, or open the folder of a season you keep.</p>"),
                   this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);

    QPushButton *newSeason = Controls::commandButton(this, "NewSeason", tr("&New Season\u2026"));
    QPushButton *openSeason = Controls::commandButton(this, "OpenSeason", tr("&Open Season\u2026"));
    connect(newSeason, &QPushButton::clicked, this, &frmFirstRun::newSeasonAsked);
    connect(openSeason, &QPushButton::clicked, this, &frmFirstRun::openSeasonAsked);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(newSeason);
    buttons->addWidget(openSeason);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    newSeason->setFocus();
    resize(440, 170);
}
