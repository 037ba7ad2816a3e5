/*
 * Lists the scheduled games of one week with how far each has come, and moves the season's cursor
 * to the one picked. showWeek() reads the week and fills both the list and m_games, so a row and
 * its entry in m_games stand for the same game, and row + 1 is its slot. Go_Click() compares a
 * fresh reading with m_games, asks the entry form, writes the cursor and then tells the season, in
 * that order; each step before the write can still end the move.
 */
#include "Go_To_Game.h"

#include "Statistics_Entry.h"
#include "entry/GamePosting.h"
#include "schedule/ScheduleWeek.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/OpenSeason.h"
#include "store/SeasonProgress.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Answered leaves the switch for the last return, so the function has a result on every path.
QString progressShown(GamePosting::Progress progress)
{
    switch (progress) {
    case GamePosting::Progress::NotPosted:
        return QCoreApplication::translate("Go_To_Game", "open");
    case GamePosting::Progress::AwaitingAnswer:
        return QCoreApplication::translate("Go_To_Game", "posted");
    case GamePosting::Progress::Answered:
        break;
    }
    return QCoreApplication::translate("Go_To_Game", "answered");
}

} // namespace

// Both ends are given to std::equal, so a week that grew or shrank counts as changed. The order
// counts too: two games that swapped slots differ, as a row would then name another game.
bool Go_To_Game::sameGames(const QVector<ScheduleWeek::Game> &games) const
{
    return std::equal(games.cbegin(), games.cend(), m_games.cbegin(), m_games.cend(),
                      [](const ScheduleWeek::Game &a, const ScheduleWeek::Game &b) {
                          return a.away == b.away && a.home == b.home;
                      });
}

// m_schedule reads through m_db, so m_db must stay declared before it in the class.
Go_To_Game::Go_To_Game(OpenSeason &season)
    : m_season(season),
      m_db({QStringLiteral("Schedule"), QStringLiteral("teaminfo"), QStringLiteral("boxscores")},
           LeagueDatabase::Mode::ReadWrite, season.databasePath()),
      m_schedule(m_db, QStringLiteral("Schedule"))
{
    setObjectName(QStringLiteral("Go_To_Game"));
    setWindowTitle(tr("Go to Game"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_WeekBox = new QComboBox(this);
    m_WeekBox->setObjectName(QStringLiteral("WeekBox"));
    // The week number goes in as the item's data; findData() and currentData() work with it and
    // not with the translated text.
    for (int week = 1; week <= m_schedule.rowCount(); ++week)
        m_WeekBox->addItem(tr("Week %1").arg(week), week);
    m_GameList = new QListWidget(this);
    m_GameList->setObjectName(QStringLiteral("GameList"));
    QPushButton *go = Controls::commandButton(this, "GoButton", tr("&Go"));
    go->setDefault(true);
    QPushButton *cancel = Controls::commandButton(this, "CancelButton", tr("&Cancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_WeekBox);
    layout->addWidget(m_GameList, 1);
    layout->addLayout(buttons);
    // Connected after the weeks are filled in: the first item added makes itself current, and
    // showWeek() would then run before the list exists.
    connect(m_WeekBox, &QComboBox::currentIndexChanged, this,
            [this] { Messages::guard(this, [this] { showWeek(); }); });
    // Enter or a double click on a game goes there, as Go does.
    connect(m_GameList, &QListWidget::itemActivated, this, &Go_To_Game::Go_Click);
    connect(go, &QPushButton::clicked, this, &Go_To_Game::Go_Click);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    const SeasonCursor cursor = SeasonProgress::read(m_db);
    // A cursor week that is not in the box gives -1 from findData(), which becomes 0, the first
    // week.
    m_WeekBox->setCurrentIndex(std::max(0, m_WeekBox->findData(int(cursor.week))));
    // Needed although a change of index already calls showWeek(): when the cursor is in the first
    // week the index stays 0 and no signal comes.
    showWeek();
    // Game 3 selects row 2. A cursor past the last game, say 15 of 14, selects the last one, row
    // 13; an empty list gives -1, no row.
    m_GameList->setCurrentRow(std::min(int(cursor.game), m_GameList->count()) - 1);
    m_GameList->setFocus(Qt::OtherFocusReason);
    resize(380, 420);
    Windows::centreOnScreen(this);
}

// The week's games end at its first empty slot.
QVector<ScheduleWeek::Game> Go_To_Game::scheduledGames(qint16 week)
{
    QVector<ScheduleWeek::Game> games = ScheduleWeek::readWeek(m_schedule, week);
    const auto end = std::find_if(games.cbegin(), games.cend(), [](const ScheduleWeek::Game &g) {
        return g.away == League::noGame();
    });
    // With slots 1 to 13 filled and 14 empty, 13 games stay. When no slot is empty, the end is
    // that of the whole week and nothing is cut.
    games.resize(end - games.cbegin());
    return games;
}

void Go_To_Game::showWeek()
{
    // Cleared before the schedule is read, so a read that throws leaves no row for Go to act on.
    m_GameList->clear();
    const qint16 week = qint16(m_WeekBox->currentData().toInt());
    m_games = scheduledGames(week);
    for (int g = 0; g < m_games.size(); ++g) {
        const ScheduleWeek::Game &game = m_games.at(g);
        m_GameList->addItem(tr("Game %1: %2 at %3 (%4)")
                                .arg(g + 1)
                                .arg(game.away, game.home,
                                     progressShown(GamePosting::progress(m_db, week, qint16(g + 1),
                                                                         game.away, game.home))));
    }
}

void Go_To_Game::Go_Click()
{
    const int row = m_GameList->currentRow();
    if (row < 0)
        return;
    const SeasonCursor cursor{qint16(m_WeekBox->currentData().toInt()), qint16(row + 1)};
    // Edit Schedule may have changed the week since it was listed; the cursor never goes to a
    // game that is no longer there.
    bool changed = false;
    if (!Messages::guard(this, [&] { changed = !sameGames(scheduledGames(cursor.week)); }))
        return;
    // The cursor stays; the list is filled anew so that the next pick is made among the present
    // games.
    if (changed) {
        Messages::guard(this, [this] { showWeek(); });
        Messages::inform(
            this, QMessageBox::Information, Messages::title(),
            tr("The schedule of week %1 has changed; pick the game again.").arg(cursor.week));
        return;
    }
    // Asked before the cursor is written, so a refusal by the entry form leaves it where it was.
    if (Statistics_Entry *form = Windows::open<Statistics_Entry>(); form && !form->mayMoveCursor())
        return;
    QString fileFailure;
    if (!Messages::guard(this, [&] { fileFailure = SeasonProgress::move(m_db, cursor); }))
        return;
    // A failure returned as text does not stop the move: it goes to the status line, and the
    // window still closes and reports the move.
    if (!fileFailure.isEmpty())
        m_season.showStatus(fileFailure);
    close();
    // Sent after the write, so a window that reads the cursor in reply finds the new game.
    m_season.notifyCursorMoved();
}
