/*
 * Lets one bet be entered or changed, with sizing help worked out beside it as the fields change.
 * The constructor fills the widgets from the starting bet, connects their signals only afterwards
 * and then calls showSizing() once itself. From then on typed() is the way from the widgets to a
 * Bet::Wager, both for the help and for store(). The games offered follow the week, and the sides
 * follow the market. Our line and total are kept for the last game asked for, so typing a price or
 * a stake does not work them out again.
 */
#include "Bet_Form.h"

#include "bets/BetBook.h"
#include "bets/BetSettings.h"
#include "lines/LineEdge.h"
#include "reports/Predictions.h"
#include "schedule/ScheduleWeek.h"
#include "store/League.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <array>
#include <cmath>

namespace {

// Spaces around the number are dropped and the decimal sign is a point: " -3.5 " gives -3.5, while
// an empty field or "abc" gives none. An infinity can pass, which is why showSizing() tests the
// price with isfinite().
std::optional<double> numberIn(const QLineEdit *edit)
{
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

Bet_Form::Bet_Form(const LeagueDatabase &db, const Bet::Wager &start, QWidget *parent)
    : QDialog(parent), m_db(db), m_start(start)
{
    setObjectName(QStringLiteral("Bet_Form"));
    setWindowTitle(start.id ? tr("Edit Bet") : tr("New Bet"));
    auto *form = new QFormLayout;
    const auto add = [&](auto *widget, const QString &name, const QString &label) {
        widget->setObjectName(name);
        form->addRow(label, widget);
        return widget;
    };
    m_Week = add(new QSpinBox, QStringLiteral("Week"), tr("&Week"));
    m_Week->setRange(1, Schema::ScheduleWeeks);
    m_Game = add(new QComboBox, QStringLiteral("Game"), tr("&Game"));
    m_Market = add(new QComboBox, QStringLiteral("Market"), tr("&Market"));
    // The enum value travels as item data, so typed() does not depend on the order or wording of
    // the entries.
    for (Bet::Market market : {Bet::Market::Spread, Bet::Market::Total, Bet::Market::Moneyline})
        m_Market->addItem(Bet::toText(market), int(market));
    m_Side = add(new QComboBox, QStringLiteral("Side"), tr("&Side"));
    m_Number = add(new QLineEdit, QStringLiteral("Number"), tr("&Number taken"));
    m_Price = add(new QLineEdit, QStringLiteral("Price"), tr("&Price"));
    m_Stake = add(new QLineEdit, QStringLiteral("Stake"), tr("S&take"));
    m_Book = add(new QLineEdit, QStringLiteral("Book"), tr("&Book"));
    m_Placed = add(new QLineEdit, QStringLiteral("Placed"), tr("P&laced"));
    m_Placed->setPlaceholderText(tr("Now, when left empty"));
    m_Placed->setToolTip(tr("2024-09-08 13:00 on this computer's clock; a date alone, seconds, a "
                            "'T' or a zone such as Z or -04:00 may be given."));
    m_Note = add(new QLineEdit, QStringLiteral("Note"), tr("N&ote"));

    m_Sizing = new QLabel;
    m_Sizing->setObjectName(QStringLiteral("Sizing"));
    m_Sizing->setWordWrap(true);
    m_Sizing->setMinimumWidth(220);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &Bet_Form::store);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *columns = new QHBoxLayout;
    // Made bigger, the fields and the sizing help share the room.
    columns->addLayout(form, 1);
    columns->addWidget(m_Sizing, 1, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    m_Week->setValue(std::max(1, start.week));
    fillGames();
    // indexOf() gives -1 for a new bet without teams or a game not in the list; the first game is
    // chosen then.
    m_Game->setCurrentIndex(std::max(0, int(m_games.indexOf(qMakePair(start.away, start.home)))));
    m_Market->setCurrentIndex(m_Market->findData(int(start.market)));
    // Refilling the emptied list selects its first entry, so a change of market puts the side back
    // to Over or Away, even between spread and moneyline.
    const auto fillSides = [this] {
        const bool total = Bet::Market(m_Market->currentData().toInt()) == Bet::Market::Total;
        m_Side->clear();
        const std::array<Bet::Side, 2> sides = total ? std::array{Bet::Side::Over, Bet::Side::Under}
                                                     : std::array{Bet::Side::Away, Bet::Side::Home};
        for (Bet::Side side : sides)
            m_Side->addItem(Bet::toText(side), int(side));
    };
    fillSides();
    m_Side->setCurrentIndex(std::max(0, m_Side->findData(int(start.side))));
    if (start.number)
        m_Number->setText(QString::number(*start.number));
    m_Price->setText(QString::number(start.price));
    if (start.stake > 0)
        m_Stake->setText(QString::number(start.stake, 'f', 2)); // all its digits, to the cent
    m_Book->setText(start.book);
    m_Placed->setText(Bet::placedShown(start.placed));
    m_Note->setText(start.note);

    connect(m_Week, &QSpinBox::valueChanged, this, &Bet_Form::fillGames);
    // Connected before showSizing() below: slots run in the order of connection, so the sides are
    // already those of the new market when that call works out the help.
    connect(m_Market, &QComboBox::currentIndexChanged, this, fillSides);
    for (QComboBox *combo : {m_Game, m_Market, m_Side})
        connect(combo, &QComboBox::currentIndexChanged, this, &Bet_Form::showSizing);
    for (QLineEdit *edit : {m_Number, m_Price, m_Stake})
        connect(edit, &QLineEdit::textChanged, this, &Bet_Form::showSizing);
    showSizing();
}

// m_games and the combo box keep the same order, so that the box's index finds the teams. Slots
// without a game are left out of both.
void Bet_Form::fillGames()
{
    Recordset schedule(m_db, QStringLiteral("Schedule"));
    m_games.clear();
    m_Game->clear();
    for (const ScheduleWeek::Game &game :
         ScheduleWeek::readWeek(schedule, qint16(m_Week->value()))) {
        if (game.away == League::noGame())
            continue;
        // This has to come before addItem(): the first item added becomes current, which runs
        // showSizing() at once, and typed() then looks up m_games.at(0).
        m_games << qMakePair(game.away, game.home);
        m_Game->addItem(tr("%1 at %2").arg(game.away, game.home));
    }
}

Bet::Wager Bet_Form::typed() const
{
    // Starting from the bet given keeps what has no field here, such as the id by which store()
    // tells an edit from a new bet.
    Bet::Wager w = m_start;
    w.week = m_Week->value();
    const int game = m_Game->currentIndex();
    w.away = game >= 0 ? m_games.at(game).first : QString();
    w.home = game >= 0 ? m_games.at(game).second : QString();
    w.market = Bet::Market(m_Market->currentData().toInt());
    w.side = Bet::Side(m_Side->currentData().toInt());
    // A moneyline bet has no number, so text left in that field from another market is ignored.
    w.number = w.market == Bet::Market::Moneyline ? std::nullopt : numberIn(m_Number);
    w.price = numberIn(m_Price).value_or(0);
    w.stake = numberIn(m_Stake).value_or(0);
    w.book = m_Book->text().trimmed();
    // Left as shown, the time is the one stored, whatever form a season made before gave it.
    if (m_Placed->text() != Bet::placedShown(m_start.placed))
        w.placed = m_Placed->text().trimmed();
    w.note = m_Note->text().trimmed();
    return w;
}

void Bet_Form::showSizing()
{
    const Bet::Wager w = typed();
    // Another problem, such as a missing stake, does not hold back the help while the price is
    // usable: -110 goes on, but a bet refused with a price of 50 or none stops here.
    if (Bet::problem(w) && (!std::isfinite(w.price) || std::abs(w.price) < 100)) {
        m_Sizing->setText(tr("Type a price to see the sizing help."));
        return;
    }
    const Predictions::Ours ours = oursFor(w);
    const std::optional<double> p =
        Bet::winProbability(w, ours.line, ours.total, LineEdge::OurDeviation);
    const double breakEven = Bet::breakEven(w.price);
    QString text = tr("Break-even: %1%").arg(100 * breakEven, 0, 'f', 1);
    if (!p) {
        m_Sizing->setText(text + QLatin1Char('\n') +
                          tr("We have no figure of our own for this bet."));
        return;
    }
    const bool total = w.market == Bet::Market::Total;
    // Past the return above, the total or line behind the probability is taken to be there. A
    // negative line favours the away team: -3 for Buffalo at Miami reads "Buffalo by 3.0".
    const QString from = total ? tr("from our total of %1").arg(*ours.total, 0, 'f', 1)
                               : tr("from our line of %1 by %2")
                                     .arg(*ours.line < 0 ? w.away : w.home)
                                     .arg(std::abs(*ours.line), 0, 'f', 1);
    text = tr("Our probability: %1%, %2").arg(100 * *p, 0, 'f', 1).arg(from) + QLatin1Char('\n') +
           text + QLatin1Char('\n') +
           tr("Expected value per unit: %1").arg(Bet::expectedValue(*p, w.price), 0, 'f', 3) +
           QLatin1Char('\n') +
           tr("Kelly fraction (x%1): %2% of the bankroll")
               .arg(BetSettings::kellyShare())
               .arg(100 * Bet::kellyFraction(*p, w.price, BetSettings::kellyShare()), 0, 'f', 1);
    // Compared before rounding, so the warning can appear although both show the same percentage.
    // At -110 the break-even is 110 / 210, about 52.4%: a probability of 50% gets the warning, one
    // equal to the break-even does not.
    if (*p < breakEven)
        text += QLatin1Char('\n') +
                (total ? tr("Our probability is below the break-even of this price: by our total "
                            "this bet loses money.")
                       : tr("Our probability is below the break-even of this price: by our line "
                            "this bet loses money."));
    m_Sizing->setText(text);
}

Predictions::Ours Bet_Form::oursFor(const Bet::Wager &w)
{
    if (w.away.isEmpty())
        return {};
    const Game game{w.week, w.away, w.home};
    if (m_oursGame != game) {
        // The game is noted and the old figures are dropped before the work starts. If it fails,
        // the form has no figures for this game, and the failing work is not repeated at each key
        // typed.
        m_oursGame = game;
        m_ours = {};
        Messages::guard(this, [&] {
            // Built at the first game rated: the season cannot change under this modal form.
            if (!m_predictor) {
                m_lines.emplace(m_db);
                m_predictor.emplace(m_db, *m_lines);
            }
            m_ours = Predictions::oursFor(*m_predictor, *m_lines, w.week, w.away, w.home);
        });
    }
    return m_ours;
}

// accept() is called only when the guard reports success, so for the caller of exec() an accepted
// form means that the bet was stored.
void Bet_Form::store()
{
    const Bet::Wager w = typed();
    if (Messages::guard(this, [&] {
            if (w.id)
                BetBook::update(m_db, w);
            else
                BetBook::add(m_db, w);
        }))
        accept();
}
