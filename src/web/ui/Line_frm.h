#pragma once

#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "widgets/Windows.h"

#include <QWidget>

class OpenSeason;

// The lines check: a hidden window that lives for one activation. It reads the betting-line
// address afresh, opens it and unloads itself, so every press opens the page once.
// Fixed names: the class and Form_Activate.
class Line_frm final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::Child;
    explicit Line_frm(OpenSeason &season, QWidget *parent = nullptr);

private:
    void Form_Activate();
    void checkLines();

    OpenSeason &m_season;
    LeagueDatabase m_db;
    Recordset m_lineUrl;
};
