#pragma once

#include "lines/LineEntry.h"
#include "store/LeagueDatabase.h"
#include "widgets/GameOffer.h"
#include "widgets/Windows.h"

#include <QWidget>
#include <optional>

class OpenSeason;

class QTableWidget;

// "This Week's Lines": the cursor week's games, where the user types each line as a sportsbook
// shows it (the favourite, its points and the total). "&Save" keeps the lines that changed, or,
// on a bad value, none and says which game it is in.
// Names: our own window, named after its menu entry; its controls are our own.
class This_Weeks_Lines final : public QWidget, public GameOffer
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::Child;
    explicit This_Weeks_Lines(OpenSeason &season, QWidget *parent = nullptr);

    enum Column { GameColumn, FavouriteColumn, PointsColumn, TotalColumn, Columns };

    // The game of the selected row; none when no row is.
    std::optional<GameOffer::Game> offeredGame() const override;

protected:
    // Edits not saved are asked about: Save (kept open when a value is refused), Discard, Cancel.
    void closeEvent(QCloseEvent *event) override;

private:
    struct Game
    {
        QString away;
        QString home;
        LineEntry::Values stored;
    };
    void fill();
    LineEntry::Typed typedOf(int row) const;
    bool hasUnsavedEdits() const;
    // False, with a message saying where, when a value is refused.
    bool save();

    OpenSeason &m_season;
    LeagueDatabase m_db;
    int m_week = 0;
    QVector<Game> m_games;
    QTableWidget *m_table = nullptr;
};
