/*
 * Edits the season's schedule one row at a time in a window of team boxes. The constructor opens
 * the tables, builds the controls and shows the first row. From then on "Save" and the arrows go
 * through storeShownRow(), which tidies the picks, checks them and writes the row, and then
 * moveBy() steps on. m_position follows the record set's current row and must change together with
 * it. m_dirty, set by a mouse press on a box and cleared by "Save", holds the arrows back in
 * between.
 */
#include "Schedule_input.h"

#include "bets/BetBook.h"
#include "entry/SeasonLedger.h"
#include "store/OpenSeason.h"
#include "store/Schema.h"
#include "store/TeamInfo.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The form is laid out in twips, at a scale that leaves the team boxes room for today's fonts.
constexpr int TwipsPerPixel = 12;

QRect twips(int x, int y, int width, int height)
{
    // Whole-number division drops the remainder, so a height of 315 twips becomes 26 pixels.
    return {x / TwipsPerPixel, y / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

// DBCombo1 indices of game g's away and home box, from game 1.
constexpr struct
{
    // The index cannot be worked out from the game number: in games 5 to 13 the home box has the
    // lower one, as {9, 8} for game 5. Every index from 0 to 31 must occur exactly once, since
    // m_teamBoxes is filled through this table.
    int away;
    int home;
} Boxes[Schema::GamesPerWeek] = {{0, 1},   {2, 3},   {4, 5},   {6, 7},   {9, 8},   {11, 10},
                                 {13, 12}, {15, 14}, {17, 16}, {19, 18}, {21, 20}, {23, 22},
                                 {25, 24}, {26, 27}, {28, 29}, {30, 31}};

constexpr int FirstRowTop = 1680;
// 312 / 12 is exactly 26 pixels, the same as a box's height after rounding down, so the rows touch
// without overlapping. Game 1 starts at 1680 / 12 = 140 pixels, game 2 at 166.
constexpr int RowStep = 312;
constexpr int BoxWidth = 2016;
constexpr int BoxHeight = 315;

QString title()
{
    return QCoreApplication::translate("Schedule_input", "Kelvaro!");
}

QStringList readTeamNames(const LeagueDatabase &db)
{
    Recordset teamInfo(db, QStringLiteral("teaminfo"));
    QStringList names;
    for (; !teamInfo.eof(); teamInfo.moveNext())
        names << teamInfo.text(TeamInfo::teamName());
    return names;
}

// Shows `team` in `box`, with the list positioned on it so that the arrow keys step from there.
void showPick(QComboBox *box, const QString &team)
{
    // A name that is not in the list gives index -1, which selects nothing. The text is set
    // afterwards because a change of index replaces it.
    box->setCurrentIndex(box->findText(team));
    box->setEditText(team);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

void setBold(QLabel *l)
{
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
}

void setTextColor(QLabel *l, const QColor &color)
{
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
}

// Why a stored game with bets would leave the week: its bets could then never be settled. Bets
// go by their game's teams, so the game may move to another slot.
std::optional<ScheduleWeek::Refusal> betGameDropped(const LeagueDatabase &db, qint16 week,
                                                    const QVector<ScheduleWeek::Game> &stored,
                                                    const QVector<ScheduleWeek::Game> &shown)
{
    // Gives the game number from 1 of the bet's pairing, or 0 when the week does not have it. The
    // same two teams with home and away swapped do not match.
    const auto slotIn = [](const QVector<ScheduleWeek::Game> &games, const Bet::Wager &bet) {
        for (int g = 0; g < games.size(); ++g) {
            if (games.at(g).away == bet.away && games.at(g).home == bet.home)
                return g + 1;
        }
        return 0;
    };
    for (const Bet::Wager &bet : BetBook::read(db)) {
        // Bets of other weeks, and bets whose game the stored week does not have, end up as 0 and
        // are passed over. A game moved from slot 3 to slot 5 is still found among the shown games
        // and is allowed.
        const int game = bet.week == week ? slotIn(stored, bet) : 0;
        if (game == 0 || slotIn(shown, bet) != 0)
            continue;
        // The number is that of the stored slot, where the pairing used to be, and the focus goes
        // to its away box.
        return ScheduleWeek::Refusal{
            game, ScheduleWeek::Side::Away,
            QCoreApplication::translate("Schedule_input",
                                        "Game %1 (%2 at %3) has bets, so its teams stay as they "
                                        "are. Change or remove its bets under \"My Bets…\" "
                                        "first. Nothing was saved.")
                .arg(game)
                .arg(bet.away, bet.home)};
    }
    return std::nullopt;
}

} // namespace

// Members are initialised in the order the class declares them: m_db has to stay ahead of
// m_schedule, and m_schedule ahead of m_rowCount, since each is built from the one before. m_teams
// reads from m_db as well.
Schedule_input::Schedule_input(OpenSeason &season, QWidget *parent)
    : QWidget(parent), m_db({QStringLiteral("teaminfo"), QStringLiteral("Schedule"),
                             QStringLiteral("boxscores"), QStringLiteral("bets")},
                            LeagueDatabase::Mode::ReadWrite, season.databasePath()),
      m_schedule(m_db, QStringLiteral("Schedule")), m_rowCount(m_schedule.rowCount()),
      m_teams(readTeamNames(m_db))
{
    setObjectName(QStringLiteral("Schedule_input"));
    setWindowTitle(tr("Schedule Entry"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The height is 1680 + 15 * 312 + 315 + 120 = 6795 twips, or 566 pixels, which leaves a small
    // margin under the last row. The size must be set before buildControls(), which draws the
    // green line as wide as the window.
    setFixedSize(
        twips(0, 0, 4590, FirstRowTop + (Schema::GamesPerWeek - 1) * RowStep + BoxHeight + 120)
            .size());
    buildControls();
    chainTabOrder();
    showRow(); // the week box's change applies the week rule

    Windows::centreOnScreen(this);
}

Schedule_input::~Schedule_input() = default;

int Schedule_input::boxIndex(int game, ScheduleWeek::Side side)
{
    const auto &boxes = Boxes[game - 1];
    return side == ScheduleWeek::Side::Away ? boxes.away : boxes.home;
}

void Schedule_input::buildControls()
{
    m_previous = button(this, "SSCommand2", QStringLiteral("<"), twips(288, 24, 396, 324));
    m_week = new QLineEdit(this);
    m_week->setObjectName(QStringLiteral("Text1"));
    m_week->setGeometry(twips(696, 24, 372, 324));
    m_week->setAlignment(Qt::AlignCenter);
    // The week number is the row's key; the arrows and "Save" move between weeks.
    m_week->setReadOnly(true);
    // Centred under the week box and wide enough for the bold caption in today's fonts.
    QLabel *weekCaption = label(this, "Label1", tr("Week"), twips(600, 348, 564, 180));
    weekCaption->setAlignment(Qt::AlignHCenter);
    setBold(weekCaption);
    m_next = button(this, "SSCommand1", QStringLiteral(">"), twips(1104, 24, 372, 324));
    m_save = button(this, "SSCommand3", tr("Save"), twips(2112, 72, 1116, 324));
    m_cancel = button(this, "SSCommand4", tr("Cancel"), twips(3336, 72, 1212, 324));
    connect(m_next, &QPushButton::clicked, this, &Schedule_input::SSCommand1_Click);
    connect(m_previous, &QPushButton::clicked, this, &Schedule_input::SSCommand2_Click);
    connect(m_save, &QPushButton::clicked, this, &Schedule_input::SSCommand3_Click);
    connect(m_cancel, &QPushButton::clicked, this, &Schedule_input::SSCommand4_Click);
    // textChanged is also emitted for setText(), and that is how showRow() gets the arrows
    // updated.
    connect(m_week, &QLineEdit::textChanged, this, &Schedule_input::Text1_Change);

    QLabel *help = label(this, "Label5",
                         tr("Use Up and Down arrows on your keyboard to change teams, Hit "
                            "the tab key to andvance to next team. If it is a bye week "
                            "simply leave the game as \"No Game\" or blank! Be Careful "
                            "not to duplicate teams!"),
                         twips(168, 528, 4356, 864));
    help->setAlignment(Qt::AlignCenter);
    help->setWordWrap(true);
    setTextColor(help, palette().color(QPalette::Highlight));

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(0, 1416 / TwipsPerPixel, width(), 4);
    // A child widget does not paint its Window colour by itself; without this the green would not
    // show.
    line->setAutoFillBackground(true);
    QPalette green = line->palette();
    green.setColor(QPalette::Window, QColor(0x00, 0x80, 0x00));
    line->setPalette(green);
    setBold(label(this, "Label2", tr("Away"), twips(600, 1440, 1200, 240)));
    setBold(label(this, "Label3", tr("Home"), twips(3168, 1440, 1200, 240)));

    // Sized up front because the boxes are not made in index order: game 5 fills index 9 before
    // index 8.
    m_teamBoxes.resize(2 * Schema::GamesPerWeek);
    for (int game = 1; game <= Schema::GamesPerWeek; ++game) {
        const int top = FirstRowTop + (game - 1) * RowStep;
        QLabel *vs = label(this, "Label4", tr("VS"), twips(2112, top, 384, BoxHeight));
        vs->setProperty("index", game - 1);
        vs->setAlignment(Qt::AlignCenter);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSizeF(9.75);
        vs->setFont(font);
        setTextColor(vs, QColor(0x80, 0x00, 0x00));
        for (const auto side : {ScheduleWeek::Side::Away, ScheduleWeek::Side::Home}) {
            const int index = boxIndex(game, side);
            auto *box = new QComboBox(this);
            box->setObjectName(QStringLiteral("DBCombo1"));
            box->setProperty("index", index);
            box->setEditable(true);
            // Without this, pressing Enter on a typed name would add it to that box's list.
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems(m_teams);
            box->setGeometry(
                twips(side == ScheduleWeek::Side::Away ? 72 : 2520, top, BoxWidth, BoxHeight));
            box->installEventFilter(this);
            // In an editable box a press on the text goes to the line edit, not to the combo box,
            // so both are watched.
            box->lineEdit()->installEventFilter(this);
            m_teamBoxes[index] = box;
        }
    }
}

void Schedule_input::chainTabOrder()
{
    QVector<QWidget *> order;
    for (int game = 1; game <= Schema::GamesPerWeek; ++game) {
        // The order follows the rows on screen, away then home, and not the index, which would
        // visit home first in games 5 to 13.
        order << m_teamBoxes.at(boxIndex(game, ScheduleWeek::Side::Away))
              << m_teamBoxes.at(boxIndex(game, ScheduleWeek::Side::Home));
    }
    order << m_save << m_next << m_previous << m_week << m_cancel;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

bool Schedule_input::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        DBCombo1_Click();
    // The press is passed on, so the box still opens or takes the cursor as usual.
    return QWidget::eventFilter(watched, event);
}

void Schedule_input::showRow()
{
    // This emits textChanged when the number differs, and so runs updateNavigation(). Both
    // m_position and m_dirty must be up to date by then.
    m_week->setText(m_schedule.text(QStringLiteral("Week")));
    const QVector<ScheduleWeek::Game> games = ScheduleWeek::read(m_schedule);
    for (int game = 1; game <= games.size(); ++game) {
        showPick(m_teamBoxes.at(boxIndex(game, ScheduleWeek::Side::Away)), games.at(game - 1).away);
        showPick(m_teamBoxes.at(boxIndex(game, ScheduleWeek::Side::Home)), games.at(game - 1).home);
    }
}

bool Schedule_input::canMove(int step) const
{
    const int target = m_position + step;
    // Positions run from 0 to m_rowCount - 1: with 24 rows, a step of +1 from position 23 asks for
    // 24 and is refused.
    return target >= 0 && target < m_rowCount;
}

void Schedule_input::moveBy(int step)
{
    // The record set moves by one row whatever the size of `step`, so `step` must be +1 or -1, and
    // canMove() must have allowed it.
    if (step > 0)
        m_schedule.moveNext();
    else
        m_schedule.movePrevious();
    // Changed before showRow(), because the week box's change reads the position to set the
    // arrows.
    m_position += step;
    showRow();
}

QVector<ScheduleWeek::Game> Schedule_input::shownGames() const
{
    QVector<ScheduleWeek::Game> games;
    for (int game = 1; game <= Schema::GamesPerWeek; ++game) {
        games << ScheduleWeek::Game{
            m_teamBoxes.at(boxIndex(game, ScheduleWeek::Side::Away))->currentText(),
            m_teamBoxes.at(boxIndex(game, ScheduleWeek::Side::Home))->currentText()};
    }
    return games;
}

// The no-game fill, then the check of the week's picks; stores the shown row only if it passes.
bool Schedule_input::storeShownRow()
{
    // The corrected names stay in the boxes even when the week is then refused.
    for (QComboBox *box : std::as_const(m_teamBoxes)) {
        const QString picked = ScheduleWeek::pick(box->currentText(), m_teams);
        if (picked != box->currentText())
            showPick(box, picked);
    }
    // Read back after the corrections, so what is checked and written is what the boxes now show.
    const QVector<ScheduleWeek::Game> games = shownGames();
    const auto week = qint16(m_week->text().toInt());
    const QHash<int, ScheduleWeek::Game> posted = SeasonLedger::postedSlots(m_db, week);
    std::optional<ScheduleWeek::Refusal> refusal = ScheduleWeek::refusal(games, m_teams, posted);
    // Needs the row as it was before the edit, so it has to run before write() replaces the stored
    // games.
    if (!refusal)
        refusal = betGameDropped(m_db, week, ScheduleWeek::read(m_schedule), games);
    if (refusal) {
        Messages::inform(this, QMessageBox::Warning, title(), refusal->message);
        m_teamBoxes.at(boxIndex(refusal->game, refusal->side))->setFocus();
        return false;
    }
    ScheduleWeek::write(m_schedule, games);
    return true;
}

// Week rule: no "<" on week 1 or the first row, no ">" on week 24 or the last row; neither
// while a changed week waits for "Save".
void Schedule_input::updateNavigation()
{
    const int week = m_week->text().toInt();
    // Week number and row position are tested separately. In a table of 20 rows the last one has
    // no ">" although its week may be below 24.
    m_previous->setEnabled(!m_dirty && week > 1 && canMove(-1));
    m_next->setEnabled(!m_dirty && week < Schema::ScheduleWeeks && canMove(+1));
}

void Schedule_input::SSCommand1_Click()
{
    Messages::guard(this, [this] {
        // canMove() is asked first, so nothing is stored at the end of the table. A refused week
        // stays on screen for correction.
        if (canMove(+1) && storeShownRow())
            moveBy(+1);
    });
}

void Schedule_input::SSCommand2_Click()
{
    Messages::guard(this, [this] {
        if (canMove(-1) && storeShownRow())
            moveBy(-1);
    });
}

void Schedule_input::SSCommand3_Click()
{
    Messages::guard(this, [this] {
        if (!storeShownRow())
            return;
        // Cleared before the move, since showing the next row sets the arrows from this flag.
        m_dirty = false;
        if (canMove(+1)) // on the last row "Save" stays
            moveBy(+1);
        // On the last row the week box does not change, so no signal would update the arrows after
        // the flag is cleared.
        updateNavigation();
    });
}

void Schedule_input::SSCommand4_Click()
{
    // The shown week's edits are dropped, but weeks already stored by "Save" or an arrow stay
    // changed, hence the notice.
    Messages::inform(this, QMessageBox::Information, title(),
                     tr("Some schedule inputs may be retained!"));
    close();
}

void Schedule_input::DBCombo1_Click()
{
    // A press counts as a change even if the same team is kept; "Save" is what clears the flag.
    m_dirty = true;
    updateNavigation();
}

void Schedule_input::Text1_Change()
{
    updateNavigation();
}
