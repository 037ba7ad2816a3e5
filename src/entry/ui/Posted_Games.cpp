/*
 * Lists the season's posted games and starts the correction, the removal or a new spread answer
 * for the selected one. refresh() reads the ledger into m_games and refills the filters;
 * showGames() then chooses from m_games without reading again and notes the chosen indices in
 * m_shown. A table row leads through m_shown to its game, so the three have to change together. As
 * indices and rows shift with each reading, the selection is carried across by ledger id.
 */
#include "Posted_Games.h"

#include "Spread_Coverage.h"
#include "Statistics_Entry.h"
#include "entry/GamePosting.h"
#include "store/OpenSeason.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using SeasonLedger::PostedGame;

// Without an answer, a game with known figures can still get one, while the others show that none
// was kept. A covered side is shown by its team's name; Push leaves the switch for the last
// return.
QString answerShown(const PostedGame &posted)
{
    if (!posted.answer)
        return posted.known() ? QCoreApplication::translate("Posted_Games", "No answer yet")
                              : QCoreApplication::translate("Posted_Games", "(not kept)");
    switch (*posted.answer) {
    case SpreadCounters::Answer::AwayCovered:
        return posted.game.away;
    case SpreadCounters::Answer::HomeCovered:
        return posted.game.home;
    case SpreadCounters::Answer::Push:
        break;
    }
    return QCoreApplication::translate("Posted_Games", "Push");
}

// Names the game in the question before a removal, for example "week 3, game 5: A 17 at B 24".
QString gameShown(const PostedGame &posted)
{
    return QCoreApplication::translate("Posted_Games", "week %1, game %2: %3 %4 at %5 %6")
        .arg(posted.week)
        .arg(posted.slot)
        .arg(posted.game.away)
        .arg(posted.game.sides[BoxScore::Away].stats[BoxScore::Score])
        .arg(posted.game.home)
        .arg(posted.game.sides[BoxScore::Home].stats[BoxScore::Score]);
}

} // namespace

// The controls must exist before refresh() fills them. This first reading is not guarded, so a
// failure of the store leaves the constructor and reaches whoever opens the window.
Posted_Games::Posted_Games(OpenSeason &season)
    : m_season(season), m_db({QStringLiteral("boxscores"), QStringLiteral("teaminfo")},
                             LeagueDatabase::Mode::ReadWrite, season.databasePath())
{
    setObjectName(QStringLiteral("Posted_Games"));
    setWindowTitle(tr("Posted Games"));
    setWindowFlags(Qt::Window);
    buildControls();
    refresh();
    resize(800, 480);
    Windows::centreOnScreen(this);
}

void Posted_Games::buildControls()
{
    m_WeekFilter = new QComboBox(this);
    m_WeekFilter->setObjectName(QStringLiteral("WeekFilter"));
    m_TeamFilter = new QComboBox(this);
    m_TeamFilter->setObjectName(QStringLiteral("TeamFilter"));
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("Week:"), this));
    filters->addWidget(m_WeekFilter);
    filters->addWidget(new QLabel(tr("Team:"), this));
    filters->addWidget(m_TeamFilter, 1);
    m_UnansweredFilter = new QCheckBox(tr("Without a spread a&nswer"), this);
    m_UnansweredFilter->setObjectName(QStringLiteral("UnansweredFilter"));
    filters->addWidget(m_UnansweredFilter);

    m_GamesList = Controls::listTable(this, "GamesList",
                                      {tr("Week"), tr("Game"), tr("Away"), tr("Score"), tr("Home"),
                                       tr("Score"), tr("Spread Answer")});

    m_Correct = Controls::commandButton(this, "Correct", tr("&Correct…"));
    m_Remove = Controls::commandButton(this, "Remove", tr("&Remove"));
    m_ChangeAnswer = Controls::commandButton(this, "ChangeAnswer", tr("Change Spread &Answer…"));
    QPushButton *closeButton = Controls::commandButton(this, "CloseButton", tr("C&lose"));
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_Correct);
    commands->addWidget(m_Remove);
    commands->addWidget(m_ChangeAnswer);
    commands->addStretch(1);
    commands->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_GamesList, 1);
    layout->addLayout(commands);

    // The filters choose among the games already read; the ledger is not read for them.
    connect(m_WeekFilter, &QComboBox::currentIndexChanged, this, &Posted_Games::showSelectedGames);
    connect(m_TeamFilter, &QComboBox::currentIndexChanged, this, &Posted_Games::showSelectedGames);
    connect(m_UnansweredFilter, &QCheckBox::toggled, this, &Posted_Games::showSelectedGames);
    connect(m_GamesList, &QTableWidget::itemSelectionChanged, this, &Posted_Games::updateCommands);
    connect(m_Correct, &QPushButton::clicked, this, &Posted_Games::Correct_Click);
    connect(m_Remove, &QPushButton::clicked, this, &Posted_Games::Remove_Click);
    connect(m_ChangeAnswer, &QPushButton::clicked, this, &Posted_Games::ChangeAnswer_Click);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    const auto refreshShown = [this] { Messages::guard(this, [this] { refresh(); }); };
    connect(&m_season, &OpenSeason::gameChanged, this, refreshShown);
    // A posted game's spread answer follows its line.
    connect(&m_season, &OpenSeason::linesChanged, this, refreshShown);
}

// Another window may have posted, corrected or answered meanwhile.
bool Posted_Games::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Messages::guard(this, [this] { refresh(); });
    // The event still goes on to QWidget, which does its own work on activation.
    return QWidget::event(event);
}

void Posted_Games::refresh()
{
    // The rows shown index the games read before; the selection goes by ledger id.
    const qint64 keptId = selectedId();
    // Emptied before m_games is replaced, so no index outlives the games it was made for. If the
    // reading throws, the rows still in the table lead to no game.
    m_shown.clear();
    m_games = SeasonLedger::all(m_db);
    // Week first, then slot: week 3 game 2, week 3 game 10, week 4 game 1. Games equal in both
    // keep the order in which the ledger gave them, and those without a slot number, shown as "-",
    // come first in their week.
    std::stable_sort(m_games.begin(), m_games.end(), [](const PostedGame &a, const PostedGame &b) {
        return std::pair(a.week, a.slot) < std::pair(b.week, b.slot);
    });
    QStringList weeks, teams;
    for (const PostedGame &posted : std::as_const(m_games)) {
        weeks << QString::number(posted.week);
        teams << posted.game.away << posted.game.home;
    }
    // The weeks keep the order of the sorted games; sorting them as text would put 10 before 2.
    // The teams have no such order yet and are sorted by name.
    weeks.removeDuplicates();
    teams.removeDuplicates();
    teams.sort();
    // Fills a filter anew and keeps its choice by text, since the index may have shifted. The
    // blocker holds back currentIndexChanged, which would otherwise run showGames() on a
    // half-filled box. A choice that is gone, such as a week whose last game was removed, gives -1
    // from findText() and falls back to entry 0, which shows everything.
    const auto refill = [](QComboBox *filter, const QString &all, const QStringList &items) {
        const QString kept = filter->currentText();
        const QSignalBlocker quiet(filter);
        filter->clear();
        filter->addItem(all);
        filter->addItems(items);
        filter->setCurrentIndex(std::max(0, filter->findText(kept)));
    };
    refill(m_WeekFilter, tr("All weeks"), weeks);
    refill(m_TeamFilter, tr("All teams"), teams);
    // The refilled boxes sent no signal, so the table is brought up to date here, once, with the
    // id taken before the reading.
    showGames(keptId);
}

void Posted_Games::showGames(qint64 keptId)
{
    // Entry 0 is "All weeks" or "All teams"; a box still empty has index -1 and does not filter
    // either.
    const bool allWeeks = m_WeekFilter->currentIndex() <= 0;
    const bool allTeams = m_TeamFilter->currentIndex() <= 0;
    const QString team = m_TeamFilter->currentText();
    m_shown.clear();
    for (int i = 0; i < m_games.size(); ++i) {
        const PostedGame &posted = m_games.at(i);
        // A game must pass all three filters; a team matches whether it played away or at home.
        if ((allWeeks || QString::number(posted.week) == m_WeekFilter->currentText()) &&
            (allTeams || posted.game.away == team || posted.game.home == team) &&
            (!m_UnansweredFilter->isChecked() || posted.awaitsAnswer()))
            m_shown << i;
    }
    QVector<QStringList> rows;
    // Stays -1, no row, when the game selected before was removed or is filtered out.
    int keptRow = -1;
    for (const int i : std::as_const(m_shown)) {
        const PostedGame &posted = m_games.at(i);
        if (posted.id == keptId)
            keptRow = int(rows.size());
        // One row for each entry of m_shown, in the same order: with m_shown holding 4 and 7, row
        // 1 is game 7 of m_games. The cells follow the column headings set in buildControls().
        rows << QStringList{
            QString::number(posted.week),
            posted.slot > 0 ? QString::number(posted.slot) : QStringLiteral("-"),
            posted.game.away,
            QString::number(posted.game.sides[BoxScore::Away].stats[BoxScore::Score]),
            posted.game.home,
            QString::number(posted.game.sides[BoxScore::Home].stats[BoxScore::Score]),
            answerShown(posted)};
    }
    Controls::showRows(m_GamesList, rows, keptRow);
    // Called directly as well as on a change of selection, because the same row may now hold
    // another game.
    updateCommands();
}

// The result points into m_games and holds only until refresh() replaces them; keep the id or a
// copy for longer use.
const PostedGame *Posted_Games::selected() const
{
    const QList<QTableWidgetItem *> items = m_GamesList->selectedItems();
    if (items.isEmpty())
        return nullptr;
    const int row = items.first()->row();
    // The check covers the time when m_shown is already emptied but the table still has its old
    // rows.
    return row < m_shown.size() ? &m_games.at(m_shown.at(row)) : nullptr;
}

// 0 stands for no selection.
qint64 Posted_Games::selectedId() const
{
    const PostedGame *posted = selected();
    return posted ? posted->id : 0;
}

// A game posted before box scores were kept has no figures and no answer to take out.
void Posted_Games::updateCommands()
{
    const PostedGame *posted = selected();
    // False without a selection too, so the three commands need no check of their own for it.
    const bool changeable = posted && posted->known();
    for (QPushButton *command : {m_Correct, m_Remove, m_ChangeAnswer})
        command->setEnabled(changeable);
    // The reason is given only for a selected game without figures; otherwise an earlier tooltip
    // is cleared.
    m_Correct->setToolTip(posted && !posted->known()
                              ? tr("This game was posted before box scores were kept.")
                              : QString());
}

// The selection is looked up at the click. A correction shows in this list through the season's
// gameChanged() or when the window is next activated.
void Posted_Games::Correct_Click()
{
    if (const PostedGame *posted = selected())
        Messages::guard(this, [&] { Statistics_Entry::correctGame(m_season, *posted); });
}

void Posted_Games::Remove_Click()
{
    const PostedGame *posted = selected();
    if (!posted || !Messages::ask(this, Messages::title(),
                                  tr("Remove %1?\n\nEverything it added to the season comes out, "
                                     "and its slot is open for entry again.")
                                      .arg(gameShown(*posted))))
        return;
    Messages::guard(this, [&] {
        const PostedGame removed = *posted;
        GamePosting::remove(m_db, removed);
        // This window listens to gameChanged() as well, so the notice also takes the removed game
        // off its own list.
        m_season.notifyGameChanged(removed.week, removed.slot);
    });
}

// Without a selection nothing happens; otherwise the spread dialog takes over with the selected
// game.
void Posted_Games::ChangeAnswer_Click()
{
    if (const PostedGame *posted = selected())
        Messages::guard(this, [&] { Spread_Coverage::changeAnswer(m_season, *posted); });
}
