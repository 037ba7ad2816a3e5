#include "Statistics_Entry.h"

#include "Spread_Coverage.h"
#include "entry/BoxScore.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/OpenSeason.h"
#include "widgets/Messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int BoxHeight = 288;
constexpr int MaskedBoxHeight = 255;
constexpr int TimeBoxesY = 4890;
// Every box has room for five digits, as many as a figure may have, and a team has up to three
// boxes on a row; the row labels give up the end of their periods for it.
constexpr int BoxWidth = 780;
constexpr int DashWidth = 180;
constexpr int ColumnWidth = 3 * BoxWidth + 2 * DashWidth;
constexpr int AwayColumnX = 2700;
constexpr int HomeColumnX = 5940;
constexpr int LabelWidth = AwayColumnX - 120 - 45;
constexpr int TeamNameShift = (BoxWidth - ColumnWidth) / 2;
constexpr qreal BoxPoints = 8.25;
constexpr qreal DashPoints = 9.75;

QFont boldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

void setCaptionColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel *newLabel(QWidget *parent, const QString &name, const QString &caption,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setFont(boldFont());
    return label;
}

} // namespace

Statistics_Entry::Statistics_Entry(OpenSeason &season,
                                   const std::optional<SeasonLedger::PostedGame> &correcting)
    : m_season(season), m_cycle(std::make_shared<WeeklyCycle>(season)),
      m_resizer(this, QSize(9270, 5685))
{
    setObjectName(QStringLiteral("Statistics_Entry"));
    setWindowTitle(tr("Statistics Entry"));
    // The application-workspace colour, for the form and its boxes alike.
    QPalette palette = this->palette();
    const QColor workspace = palette.color(QPalette::Dark);
    palette.setColor(QPalette::Window, workspace);
    palette.setColor(QPalette::Base, workspace);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    m_awayTeam = newLabel(this, QStringLiteral("Label32"), tr("Away Team"), Qt::AlignCenter);
    m_homeTeam = newLabel(this, QStringLiteral("Label33"), tr("Home Team"), Qt::AlignCenter);
    // Each name centred over its team's first boxes, which every row has.
    m_resizer.place(m_awayTeam, QRect(AwayColumnX + TeamNameShift, 192, ColumnWidth, BoxHeight),
                    BoxPoints);
    m_resizer.place(m_homeTeam, QRect(HomeColumnX + TeamNameShift, 192, ColumnWidth, BoxHeight),
                    BoxPoints);
    buildRows();
    buildBottomBar();
    resize(618, 379); // the design surface at 96 dots per inch; the frame maximises it
    connect(m_cycle.get(), &WeeklyCycle::spreadAsked, this,
            [this] { Spread_Coverage::ask(m_cycle); });
    connect(m_cycle.get(), &WeeklyCycle::advanced, this, &Statistics_Entry::showAdvance);
    connect(m_cycle.get(), &WeeklyCycle::dismissed, this, [this] {
        if (!m_correcting)
            showCursor();
    });
    connect(&m_season, &OpenSeason::cursorMoved, this, &Statistics_Entry::cursorMoved);
    // Another window answered or removed the cursor's game: "No spread answer yet" follows.
    connect(&m_season, &OpenSeason::gameChanged, this, [this](qint16 week, qint16 slot) {
        if (m_activatedOnce && !m_correcting && !m_closing &&
            SeasonCursor{week, slot} == m_cycle->cursor())
            showCursor();
    });
    if (correcting)
        startCorrecting(*correcting);
}

void Statistics_Entry::correctGame(OpenSeason &season, const SeasonLedger::PostedGame &posted)
{
    if (Statistics_Entry *form = Windows::open<Statistics_Entry>()) {
        if (!form->mayReplace())
            return;
        form->startCorrecting(posted);
        Windows::bringToFront(form);
        return;
    }
    Windows::show<Statistics_Entry>(season, posted);
}

void Statistics_Entry::cursorMoved()
{
    if (m_correcting)
        return; // the cursor's game is shown once the correction is done
    emptyBoxes();
    Form_Activate();
    if (!m_closing)
        m_boxes.first()->setFocus(Qt::OtherFocusReason); // another game: from its first box
}

void Statistics_Entry::startCorrecting(const SeasonLedger::PostedGame &posted)
{
    m_correcting = posted;
    m_closing = false;
    const QString caption = tr("Correcting week %1, game %2").arg(posted.week).arg(posted.slot);
    setWindowTitle(caption);
    m_weekLabel->setText(caption);
    m_gameLabel->clear();
    m_noAnswer->hide();
    showSlot(posted.game.away, posted.game.home);
    // A game known by its scores alone shows its other figures blank, not as zeros.
    const QHash<QString, QString> texts = BoxScore::texts(
        posted.game, posted.scoresOnly ? BoxScore::Figures::ScoresAlone : BoxScore::Figures::All);
    for (QLineEdit *edit : std::as_const(m_boxes))
        edit->setText(texts.value(edit->objectName()));
    m_correctingShown = boxTexts();
    m_boxes.first()->setFocus(Qt::OtherFocusReason);
}

void Statistics_Entry::buildRows()
{
    QVector<QLabel *> rowLabels;
    for (const BoxScore::Row &row : BoxScore::rows()) {
        QLabel *label = newLabel(this, row.label, BoxScore::caption(row));
        // The periods run up to the away column and no further.
        m_resizer.place(label, QRect(120, row.y, LabelWidth, BoxHeight), BoxPoints);
        rowLabels << label;
    }
    const BoxScore::Box *previous = nullptr;
    int x = 0;
    for (const BoxScore::Box &spec : BoxScore::boxes()) {
        const BoxScore::Row &row = BoxScore::rows().at(spec.row);
        const bool masked = spec.stat == BoxScore::TimeOfPossession;
        // A team's boxes on one row follow each other, a dash between two.
        const bool follows = previous && previous->row == spec.row && previous->side == spec.side;
        if (follows) {
            x += BoxWidth;
            auto *dash = newLabel(this, QString(), QStringLiteral("-"), Qt::AlignCenter);
            m_resizer.place(dash, QRect(x, row.y, DashWidth, BoxHeight), DashPoints);
            dash->lower();
            x += DashWidth;
        } else {
            x = spec.side == BoxScore::Away ? AwayColumnX : HomeColumnX;
        }
        auto *edit = new QLineEdit(this);
        edit->setObjectName(spec.name);
        edit->setFont(boldFont());
        edit->setFrame(true);
        if (masked)
            edit->setInputMask(QStringLiteral("99:99;_"));
        m_resizer.place(
            edit,
            QRect(x, masked ? TimeBoxesY : row.y, BoxWidth, masked ? MaskedBoxHeight : BoxHeight),
            BoxPoints);
        edit->installEventFilter(this);
        m_rowLabel.insert(edit, rowLabels.at(spec.row));
        if (!m_boxes.isEmpty())
            QWidget::setTabOrder(m_boxes.last(), edit);
        m_boxes << edit;
        previous = &spec;
    }
}

void Statistics_Entry::buildBottomBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Frame1"));
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    m_resizer.place(bar, QRect(0, 5184, 9270, 492), BoxPoints);
    bar->lower();

    m_weekLabel = newLabel(this, QStringLiteral("Label34"), tr("Week"));
    m_gameLabel = newLabel(this, QStringLiteral("Label35"), tr("Game"));
    // Room for "Correcting week 12, game 16" too, over the game label, which is empty then.
    m_resizer.place(m_weekLabel, QRect(144, 5184 + 120, 3300, BoxHeight), BoxPoints);
    m_resizer.place(m_gameLabel, QRect(1344, 5184 + 120, 1100, BoxHeight), BoxPoints);
    // A game posted whose question was closed unanswered says so until it is answered.
    m_noAnswer = newLabel(this, QStringLiteral("NoAnswer"), tr("No spread answer yet"));
    setCaptionColour(m_noAnswer, QColor(160, 0, 0));
    m_resizer.place(m_noAnswer, QRect(3600, 5184 + 120, 3400, BoxHeight), BoxPoints);
    m_noAnswer->hide();

    m_save = new QPushButton(tr("&Save"), this);
    m_save->setObjectName(QStringLiteral("SSCommand1"));
    m_exit = new QPushButton(tr("&Exit"), this);
    m_exit->setObjectName(QStringLiteral("SSCommand2"));
    m_resizer.place(m_save, QRect(7152, 5184 + 84, 876, 324), BoxPoints);
    m_resizer.place(m_exit, QRect(8184, 5184 + 84, 876, 324), BoxPoints);
    QWidget::setTabOrder(m_boxes.last(), m_save);
    QWidget::setTabOrder(m_save, m_exit);
    connect(m_save, &QPushButton::clicked, this, &Statistics_Entry::SSCommand1_Click);
    // Leaving drops what was typed; the cursor and the progress file stay as they are.
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

void Statistics_Entry::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_resizer.apply();
}

bool Statistics_Entry::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            settleInFrame(sub);
    } else if (event->type() == QEvent::WindowActivate && isWindow()) {
        Form_Activate(); // shown on its own, outside the main frame
    }
    return QWidget::event(event);
}

// Always maximised, without a control box; activated each time it becomes the active child.
void Statistics_Entry::settleInFrame(QMdiSubWindow *sub)
{
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint);
    QMetaObject::invokeMethod(sub, &QWidget::showMaximized, Qt::QueuedConnection);
    if (QMdiArea *area = sub->mdiArea()) {
        connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *active) {
            if (active != sub)
                return;
            // Another child may have taken the maximised place meanwhile.
            if (!sub->isMaximized())
                sub->showMaximized();
            Form_Activate();
        });
    }
}

void Statistics_Entry::Form_Activate()
{
    if (m_closing || m_correcting)
        return;
    QStringList weekEnded;
    try {
        weekEnded = m_cycle->load();
        showCursor();
    } catch (const KelvaroError &error) {
        // Closing first: the frame's return to the front after the box must not activate again.
        m_closing = true;
        Messages::showError(this, error);
        closeQueued();
        return;
    }
    if (!weekEnded.isEmpty()) {
        // The advance has closed the form, as at the week's last game.
        for (const QString &message : std::as_const(weekEnded))
            Messages::inform(this, QMessageBox::Information, Messages::title(), message);
        return;
    }
    if (m_away == League::noGame()) {
        m_closing = true;
        Messages::inform(this, QMessageBox::Information, Messages::title(),
                         tr("There is no game scheduled for this week please check schedule!"));
        closeQueued();
        return;
    }
    if (!m_activatedOnce)
        m_boxes.first()->setFocus(Qt::OtherFocusReason);
    m_activatedOnce = true;
}

void Statistics_Entry::closeQueued()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Statistics_Entry::showSlot(const QString &away, const QString &home)
{
    m_away = away;
    m_home = home;
    m_awayTeam->setText(away);
    m_homeTeam->setText(home);
}

// The labels and the team names from the one cursor, so that they always name the same game.
void Statistics_Entry::showCursor()
{
    showSlot(m_cycle->slot().away, m_cycle->slot().home);
    m_weekLabel->setText(tr("Week: %1").arg(m_cycle->cursor().week));
    m_gameLabel->setText(tr("Game: %1").arg(m_cycle->cursor().game));
    bool unanswered = false;
    try {
        // While its question is open, the spread dialog says so.
        const auto &asked = m_cycle->question();
        unanswered = m_away != League::noGame() &&
                     !(asked && SeasonCursor{asked->week, asked->slot} == m_cycle->cursor()) &&
                     m_cycle->progress() == GamePosting::Progress::AwaitingAnswer;
    } catch (const KelvaroError &) {
        // The label is a hint; Save says what is wrong.
    }
    m_noAnswer->setVisible(unanswered);
}

bool Statistics_Entry::eventFilter(QObject *watched, QEvent *event)
{
    QLabel *rowLabel = m_rowLabel.value(watched);
    if (!rowLabel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        setCaptionColour(rowLabel, QColor(255, 0, 0));
        break;
    case QEvent::FocusOut:
        setCaptionColour(rowLabel, Qt::black);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int next = int(m_boxes.indexOf(static_cast<QLineEdit *>(watched))) + 1;
            QWidget *target =
                next < m_boxes.size() ? static_cast<QWidget *>(m_boxes.at(next)) : m_save;
            target->setFocus(Qt::TabFocusReason);
            return true; // the Enter key never reaches the box
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The masked boxes as shown, so that an untouched one reads "__:__".
QHash<QString, QString> Statistics_Entry::boxTexts() const
{
    QHash<QString, QString> texts;
    for (const QLineEdit *edit : m_boxes)
        texts.insert(edit->objectName(),
                     edit->inputMask().isEmpty() ? edit->text() : edit->displayText());
    return texts;
}

bool Statistics_Entry::holdsUnsavedTyping()
{
    const QHash<QString, QString> texts = boxTexts();
    if (m_correcting)
        return texts != m_correctingShown;
    const bool typed = std::any_of(texts.cbegin(), texts.cend(), [](const QString &text) {
        return !text.isEmpty() && text != BoxScore::emptyTime();
    });
    if (!typed)
        return false;
    try {
        return m_cycle->progress() == GamePosting::Progress::NotPosted;
    } catch (const KelvaroError &) {
        return true; // when in doubt, ask
    }
}

bool Statistics_Entry::mayReplace()
{
    return !holdsUnsavedTyping() ||
           Messages::ask(this, Messages::title(),
                         tr("Discard the box score typed for %1 at %2?").arg(m_away, m_home));
}

bool Statistics_Entry::mayMoveCursor()
{
    return m_correcting || mayReplace();
}

void Statistics_Entry::closeEvent(QCloseEvent *event)
{
    if (!m_closing && !mayReplace()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Statistics_Entry::emptyBoxes()
{
    for (QLineEdit *edit : m_boxes)
        edit->clear();
}

void Statistics_Entry::SSCommand1_Click()
{
    Messages::guard(this, [this] { m_correcting ? saveCorrection() : PostGame(); });
}

std::optional<BoxScore::Game> Statistics_Entry::readBoxes(BoxScore::Figures figures)
{
    const BoxScore::Reading reading = BoxScore::read(boxTexts(), m_away, m_home, figures);
    if (const auto &problem = reading.problem) {
        Messages::inform(this, QMessageBox::Warning,
                         problem->kind == BoxScore::Problem::NoGame ? QString() : Messages::title(),
                         problem->message);
        if (auto *bad = findChild<QLineEdit *>(problem->box)) {
            bad->setFocus(Qt::OtherFocusReason);
            bad->selectAll(); // typing replaces what was refused
        }
        return std::nullopt;
    }
    if (!reading.slips.isEmpty() &&
        !Messages::ask(this, Messages::title(),
                       reading.slips.join(QLatin1Char('\n')) + tr("\n\nPost anyway?")))
        return std::nullopt;
    return reading.game;
}

void Statistics_Entry::saveCorrection()
{
    // A game known by its scores alone stays so while its other boxes are left blank.
    const bool scoresAlone = m_correcting->scoresOnly && BoxScore::scoresAloneTyped(boxTexts());
    const std::optional<BoxScore::Game> game =
        readBoxes(scoresAlone ? BoxScore::Figures::ScoresAlone : BoxScore::Figures::All);
    if (!game)
        return;
    m_cycle->correct(*m_correcting, *game,
                     scoresAlone ? GamePosting::Known::ScoresOnly : GamePosting::Known::BoxScore);
    m_closing = true;
    close();
}

void Statistics_Entry::PostGame()
{
    for (const QString &message : m_cycle->PostGame([this] { return readBoxes(); }))
        Messages::inform(this, QMessageBox::Information, Messages::title(), message);
}

void Statistics_Entry::showAdvance(const GameAdvance::Step &step)
{
    if (m_correcting)
        return; // it shows another game; the next activation shows the cursor's
    emptyBoxes();
    showCursor(); // step.next, as the cycle now holds it
    if (step.closeForm) {
        // After the messages of the advance, which its caller shows.
        m_closing = true;
        closeQueued();
        return;
    }
    m_boxes.first()->setFocus(Qt::OtherFocusReason);
}
