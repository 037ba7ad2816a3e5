#pragma once

#include <QString>
#include <optional>

// A window showing games that offers the one its user is on, for a window that starts from it
// without knowing the other's class.
class GameOffer
{
public:
    struct Game
    {
        int week = 0;
        QString away;
        QString home;
    };
    // None when the user is on no game.
    virtual std::optional<Game> offeredGame() const = 0;

protected:
    ~GameOffer() = default;
};
