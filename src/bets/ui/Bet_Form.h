#pragma once

#include "bets/Bet.h"
#include "lines/GameLines.h"
#include "reports/Predictions.h"
#include "store/LeagueDatabase.h"

#include <QDialog>
#include <QVector>
#include <optional>
#include <tuple>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "New Bet…" and "Edit…": one bet's fields, with the sizing help beside them (our probability of
// the bet winning, the price's break-even, the expected value per unit and the Kelly fraction,
// which is shown and never applied). Stores the bet on OK, staying open on a bad field.
class Bet_Form final : public QDialog
{
    Q_OBJECT
public:
    Bet_Form(const LeagueDatabase &db, const Bet::Wager &start, QWidget *parent = nullptr);

private:
    void fillGames();
    Bet::Wager typed() const;
    void showSizing();
    // Our line and total for the bet's game, worked out once a game.
    Predictions::Ours oursFor(const Bet::Wager &w);
    void store();

    const LeagueDatabase &m_db;
    Bet::Wager m_start;
    QVector<QPair<QString, QString>> m_games; // of the week shown
    using Game = std::tuple<int, QString, QString>;
    // The season's lines and ratings, read once a form.
    std::optional<GameLines::LineBook> m_lines;
    std::optional<Predictor> m_predictor;
    std::optional<Game> m_oursGame; // the game m_ours is of
    Predictions::Ours m_ours;
    QSpinBox *m_Week = nullptr;
    QComboBox *m_Game = nullptr;
    QComboBox *m_Market = nullptr;
    QComboBox *m_Side = nullptr;
    QLineEdit *m_Number = nullptr;
    QLineEdit *m_Price = nullptr;
    QLineEdit *m_Stake = nullptr;
    QLineEdit *m_Book = nullptr;
    QLineEdit *m_Placed = nullptr;
    QLineEdit *m_Note = nullptr;
    QLabel *m_Sizing = nullptr;
};
