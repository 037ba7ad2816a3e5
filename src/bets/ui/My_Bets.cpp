/*
 * Shows the season's bets in a table filtered by week and state, and lets them be added, edited
 * and deleted. refresh() reads them into m_bets; showBets() picks those that pass the filters and
 * notes their indexes in m_shown, so a table row leads through m_shown to its bet. Changes are not
 * put into the list directly: they go to the database and are then announced through the season,
 * whose signal brings refresh() about. A changed game does the same.
 */
#include "My_Bets.h"

#include "Bet_Form.h"

#include "bets/BetBook.h"
#include "lines/GameLines.h"
#include "store/KelvaroError.h"
#include "store/OpenSeason.h"
#include "store/Schema.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum class State { All, Open, Settled };

// Empty for a bet without a number, since 0 can be a real spread.
QString numberText(const Bet::Wager &w)
{
    return w.number ? QString::number(*w.number) : QString();
}

} // namespace

My_Bets::My_Bets(OpenSeason &season)
    : m_season(season),
      m_db({QStringLiteral("bets"), QStringLiteral("Schedule"), QStringLiteral("lines")},
           LeagueDatabase::Mode::ReadWrite, season.databasePath())
{
    setObjectName(QStringLiteral("My_Bets"));
    setWindowTitle(tr("My Bets"));
    m_WeekFilter = new QComboBox(this);
    m_WeekFilter->setObjectName(QStringLiteral("WeekFilter"));
    // Week 0 stands for no filter by week; showBets() tests for it.
    m_WeekFilter->addItem(tr("All weeks"), 0);
    for (int week = 1; week <= Schema::ScheduleWeeks; ++week)
        m_WeekFilter->addItem(tr("Week %1").arg(week), week);
    m_StateFilter = new QComboBox(this);
    m_StateFilter->setObjectName(QStringLiteral("StateFilter"));
    m_StateFilter->addItem(tr("Open and settled"), int(State::All));
    m_StateFilter->addItem(tr("Open"), int(State::Open));
    m_StateFilter->addItem(tr("Settled"), int(State::Settled));
    m_BetsList = Controls::listTable(this, "BetsList",
                                     {tr("Week"), tr("Game"), tr("Market"), tr("Side"),
                                      tr("Number"), tr("Price"), tr("Stake"), tr("Book"),
                                      tr("Placed"), tr("Result"), tr("Net")});

    QPushButton *newButton = Controls::commandButton(this, "NewBet", tr("&New Bet\u2026"));
    m_Edit = Controls::commandButton(this, "EditBet", tr("&Edit\u2026"));
    m_Delete = Controls::commandButton(this, "DeleteBet", tr("&Delete"));

    auto *filters = new QHBoxLayout;
    filters->addWidget(m_WeekFilter);
    filters->addWidget(m_StateFilter);
    filters->addStretch();
    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {newButton, m_Edit, m_Delete})
        commands->addWidget(button);
    commands->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_BetsList);
    layout->addLayout(commands);
    resize(720, 420);

    // Connected only now, because filling the filters changes their index and would run showBets()
    // before the table exists.
    for (QComboBox *filter : {m_WeekFilter, m_StateFilter})
        connect(filter, &QComboBox::currentIndexChanged, this, [this] { showBets(selectedId()); });
    connect(m_BetsList, &QTableWidget::itemSelectionChanged, this, &My_Bets::updateCommands);
    connect(newButton, &QPushButton::clicked, this, [this] { edit(newBet()); });
    connect(m_Edit, &QPushButton::clicked, this, [this] {
        if (const Bet::Wager *bet = selected())
            edit(*bet);
    });
    connect(m_Delete, &QPushButton::clicked, this, &My_Bets::Delete_Click);
    connect(&m_season, &OpenSeason::gameChanged, this, &My_Bets::refresh);
    connect(&m_season, &OpenSeason::betsChanged, this, &My_Bets::refresh);
    refresh();
}

void My_Bets::refresh()
{
    // The rows shown index the bets read before; the selection goes by the bet's id.
    const qint64 keptId = selectedId();
    // If the read fails, m_bets keeps the bets read before, and those are shown again.
    Messages::guard(this, [this] { m_bets = BetBook::read(m_db); });
    showBets(keptId);
}

// Rows keep the order of m_bets. The bet with the id `keptId` is selected again if it still passes
// the filters; 0 is what selectedId() gives for no selection.
void My_Bets::showBets(qint64 keptId)
{
    const int week = m_WeekFilter->currentData().toInt();
    const State state = State(m_StateFilter->currentData().toInt());
    m_shown.clear();
    for (int i = 0; i < m_bets.size(); ++i) {
        const Bet::Wager &w = m_bets.at(i);
        const bool open = w.result == Bet::Result::Open;
        // For Settled the comparison in brackets is false, so `open` must be false too; for Open
        // both must be true. Any result other than Open counts as settled.
        if ((week == 0 || w.week == week) &&
            (state == State::All || open == (state == State::Open)))
            m_shown << i;
    }
    QVector<QStringList> rows;
    int keptRow = -1;
    for (const int i : std::as_const(m_shown)) {
        const Bet::Wager &w = m_bets.at(i);
        // Taken before the row is added, so the size is the row's index: with two rows there
        // already, the bet lands in row 2. It stays -1 when the bet is filtered out or gone.
        if (w.id == keptId)
            keptRow = int(rows.size());
        rows << QStringList{QString::number(w.week),
                            tr("%1 at %2").arg(w.away, w.home),
                            Bet::toText(w.market),
                            Bet::toText(w.side),
                            numberText(w),
                            QString::number(w.price),
                            QString::number(w.stake, 'f', 2),
                            w.book,
                            Bet::placedShown(w.placed),
                            Bet::toText(w.result),
                            QString::number(w.net, 'f', 2)};
    }
    Controls::showRows(m_BetsList, rows, keptRow);
    // Called outright, so that the buttons are right even if showRows() causes no change of
    // selection and no signal comes.
    updateCommands();
}

void My_Bets::updateCommands()
{
    m_Edit->setEnabled(selected());
    m_Delete->setEnabled(selected());
}

void My_Bets::Delete_Click()
{
    const Bet::Wager *bet = selected();
    if (!bet || !Messages::ask(this, Messages::title(),
                               tr("Delete the bet %1, stake %2?\n\nIts result and net leave the "
                                  "season's record for good.")
                                   .arg(BetBook::describe(*bet))
                                   .arg(bet->stake, 0, 'f', 2)))
        return;
    const qint64 id = bet->id;
    Messages::guard(this, [&] { BetBook::erase(m_db, id); });
    // Sent even when erase() failed: the list is then read again, and a bet that was already gone
    // disappears from it.
    m_season.notifyBetsChanged(); // this list is among those that hear it
}

// The pointer leads into m_bets and holds only until the next refresh() replaces the bets; to find
// a bet again after that, keep its id.
const Bet::Wager *My_Bets::selected() const
{
    const QList<QTableWidgetItem *> items = m_BetsList->selectedItems();
    if (items.isEmpty())
        return nullptr;
    const int row = items.first()->row();
    // showBets() renews m_shown before the table, so a row still selected while showRows()
    // replaces the old ones could lie beyond its end.
    return row < m_shown.size() ? &m_bets.at(m_shown.at(row)) : nullptr;
}

qint64 My_Bets::selectedId() const
{
    const Bet::Wager *bet = selected();
    return bet ? bet->id : 0;
}

// Goes through the windows from the last active back, passing over those that are no GameOffer or
// have no game to offer at the moment.
std::optional<GameOffer::Game> My_Bets::startingGame()
{
    for (QWidget *window : Windows::lastActiveFirst()) {
        if (const auto *offer = dynamic_cast<const GameOffer *>(window)) {
            if (auto game = offer->offeredGame())
                return game;
        }
    }
    return std::nullopt;
}

Bet::Wager My_Bets::newBet() const
{
    Bet::Wager w;
    w.week = 1;
    try {
        w.week = std::max<int>(1, m_season.cursor().week);
    } catch (const KelvaroError &) {
        // An unreadable progress file only loses the suggested week.
    }
    // An offered game brings its own week, so that week and teams agree. Its spread changes sign
    // for the home side: 3.5 becomes -3.5. Without a line or a spread the number is left alone.
    if (const auto game = startingGame()) {
        w.week = game->week;
        w.away = game->away;
        w.home = game->home;
        // The home side at the market's spread, the points it gets.
        if (const auto line = GameLines::find(m_db, game->week, game->away, game->home);
            line && line->spread)
            w.number = -*line->spread;
    }
    return w;
}

// `start` may be an element of m_bets, which the notification causes to be replaced; the form has
// its own copy and `start` is not used after that. Cancelling announces nothing.
void My_Bets::edit(const Bet::Wager &start)
{
    Bet_Form form(m_db, start, this);
    if (form.exec() == QDialog::Accepted)
        m_season.notifyBetsChanged();
}
