#pragma once

#include "widgets/Windows.h"

#include <QDialog>

// The program's own settings, each kept as soon as it changes: for now whether the tip of the
// day opens ("Show Tips at Startup"), which the tip window no longer shows once it is off.
// Names: our own window; ShowTipsAtStartup and CloseSettings are our own.
class Settings_Dialog final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    Settings_Dialog();
};
