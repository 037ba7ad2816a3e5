#pragma once

#include "widgets/Windows.h"

#include <QWidget>

// What the frame shows while no season is open: a new season or an existing one.
// Names: our own window; NewSeason and OpenSeason repeat the menu entries they stand for.
class frmFirstRun final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::Child;
    frmFirstRun();

signals:
    void newSeasonAsked();
    void openSeasonAsked();
};
