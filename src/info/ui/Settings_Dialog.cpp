#include "Settings_Dialog.h"

#include "info/TipsSetting.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Settings_Dialog::Settings_Dialog() : QDialog(Windows::hostWindow())
{
    setObjectName(QStringLiteral("Settings_Dialog"));
    setWindowTitle(tr("Settings"));
    auto *tips = new QCheckBox(tr("&Show Tips at Startup"), this);
    tips->setObjectName(QStringLiteral("ShowTipsAtStartup"));
    tips->setChecked(TipsSetting::showTipsAtStartup() != 0);
    connect(tips, &QCheckBox::toggled, this,
            [](bool on) { TipsSetting::storeShowTipsAtStartup(on ? 1 : 0); });
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CloseSettings"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tips);
    layout->addStretch(1);
    layout->addLayout(buttons);
    Windows::centreOnScreen(this);
}
