/*
 * Puts a cycle's open spread question to the user and hands the answer back. A button press goes
 * to answer(), which passes it to the shared WeeklyCycle and, unless it is refused, closes the
 * dialog. Closing runs done(), which dismisses the question only if m_answered is still false.
 * Messages that the cycle returns are held in locals and shown over the host window once the
 * dialog has ended.
 */
#include "Spread_Coverage.h"

#include "entry/WeeklyCycle.h"
#include "widgets/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A button reads a single ampersand as a shortcut mark, so "A&M" has to be passed as "A&&M" to
// show as typed.
QString buttonCaption(QString name)
{
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

Spread_Coverage::Spread_Coverage(std::shared_ptr<WeeklyCycle> cycle)
    : QDialog(Windows::hostWindow(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint),
      m_cycle(std::move(cycle))
{
    const WeeklyCycle::Question &question = *m_cycle->question();
    setObjectName(QStringLiteral("Spread_Coverage"));
    setWindowTitle(tr("Which Team Covered The Spread?"));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *heading = new QLabel(tr("Which Team Covered The Spread?"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont font = heading->font();
    font.setPointSizeF(12);
    font.setBold(true);
    heading->setFont(font);
    heading->setWordWrap(true);

    auto *gameLine = new QLabel(
        question.game ? SpreadCounters::gameText(question.away, question.home, *question.game)
                      : QString(),
        this);
    gameLine->setObjectName(QStringLiteral("GameLine"));
    gameLine->setWordWrap(true);

    // With a line the answer is settled: Enter confirms it, and another is refused.
    auto *lineAnswer = new QLabel(this);
    lineAnswer->setObjectName(QStringLiteral("LineAnswer"));
    // The suggestion can also be an earlier answer, so the game must have a spread as well before
    // the text credits the line.
    if (question.game && question.game->spread && question.suggested)
        lineAnswer->setText(tr("By the line: %1.")
                                .arg(SpreadCounters::answerShown(*question.suggested, question.away,
                                                                 question.home)));
    // A hidden label takes no room in the layout, so the size hint taken below leaves it out.
    lineAnswer->setVisible(!lineAnswer->text().isEmpty());

    auto *top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addWidget(heading, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gameLine);
    layout->addWidget(lineAnswer);

    const struct
    {
        const char *name;
        QString caption;
        SpreadCounters::Answer answer;
    } buttons[] = {
        {"SSCommand1", buttonCaption(question.away), SpreadCounters::Answer::AwayCovered},
        {"SSCommand2", buttonCaption(question.home), SpreadCounters::Answer::HomeCovered},
        {"SSCommand3", tr("Push"), SpreadCounters::Answer::Push},
    };
    // The suggested answer is the default and has the focus; Enter presses the button with the
    // focus.
    for (const auto &spec : buttons) {
        auto *button = new QPushButton(spec.caption, this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setMinimumSize(137, 41); // 2052 x 612 twips
        layout->addWidget(button, 0, Qt::AlignHCenter);
        // The lambda needs its own copy, because spec refers to an array that is gone when the
        // constructor returns.
        const SpreadCounters::Answer answer = spec.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] { this->answer(answer); });
        // An empty suggestion equals none of the answers, so this loop then preselects nothing.
        if (question.suggested == answer) {
            button->setDefault(true);
            button->setFocus(Qt::OtherFocusReason);
        }
    }

    // Long names or a wrapped game line can need more than the design size, so the larger value is
    // taken in each dimension.
    setFixedSize(layout->sizeHint().expandedTo(QSize(326, 186))); // 4890 x 2790 twips
    Windows::centreOnScreen(this);
}

void Spread_Coverage::ask(const std::shared_ptr<WeeklyCycle> &cycle)
{
    // Deleting does not pass through done(), so the replaced question is not dismissed here; with
    // no dialog open, delete gets null and does nothing.
    delete Windows::open<Spread_Coverage>();
    Windows::show<Spread_Coverage>(cycle);
}

void Spread_Coverage::changeAnswer(OpenSeason &season, const SeasonLedger::PostedGame &posted)
{
    // This cycle is separate from the entry form's. Nothing here listens to its signals, so ask()
    // is called directly, and the dialog's shared pointer keeps it alive afterwards.
    const auto cycle = std::make_shared<WeeklyCycle>(season);
    cycle->askAgain(posted);
    ask(cycle);
}

void Spread_Coverage::answer(SpreadCounters::Answer answer)
{
    const auto &asked = m_cycle->question();
    // Read before answer() is called, since that call may change the question that asked refers
    // to.
    const bool moves = asked && asked->then == WeeklyCycle::AfterAnswer::AdvanceGame;
    QStringList messages;
    // A refused answer keeps nothing, and the question stays open here.
    if (!Messages::guard(this, [&] { messages = m_cycle->answer(answer); }) &&
        m_cycle->state() == WeeklyCycle::State::AwaitingAnswer)
        return;
    // Must be set before close(), which leads into done(); otherwise the question just answered
    // would be dismissed too.
    m_answered = true;
    close();
    QWidget *host = Windows::hostWindow();
    if (moves && host)
        host->activateWindow(); // typing goes on in the statistics entry form
    for (const QString &message : std::as_const(messages))
        Messages::inform(host, QMessageBox::Information, Messages::title(), message);
}

void Spread_Coverage::done(int result)
{
    QStringList messages;
    if (!m_answered)
        messages = m_cycle->dismiss();
    QDialog::done(result);
    for (const QString &message : std::as_const(messages))
        Messages::inform(Windows::hostWindow(), QMessageBox::Information, Messages::title(),
                         message);
}
