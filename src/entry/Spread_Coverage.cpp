#include "Spread_Coverage.h"

#include "Posted_Games.h"
#include "SeasonLedger.h"
#include "Statistics_Entry.h"
#include "store/KelvaroError.h"
#include "store/OpenSeason.h"
#include "widgets/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString buttonCaption(QString name)
{
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

Spread_Coverage::Spread_Coverage(OpenSeason &season, qint16 week, qint16 slot, const QString &away,
                                 const QString &home, AfterAnswer then)
    : QDialog(Windows::hostWindow(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint),
      m_season(season),
      m_db({QStringLiteral("teaminfo"), QStringLiteral("boxscores"), QStringLiteral("lines")},
           LeagueDatabase::Mode::ReadWrite, season.databasePath()),
      m_week(week), m_slot(slot), m_away(away), m_home(home), m_then(then)
{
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

    const std::optional<SpreadCounters::ScoreAndLine> game =
        SpreadCounters::scoreAndLine(m_db, week, away, home);
    auto *gameLine =
        new QLabel(game ? SpreadCounters::gameText(away, home, *game) : QString(), this);
    gameLine->setObjectName(QStringLiteral("GameLine"));
    gameLine->setWordWrap(true);

    auto *top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addWidget(heading, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gameLine);

    const struct
    {
        const char *name;
        QString caption;
        SpreadCounters::Answer answer;
    } buttons[] = {
        {"SSCommand1", buttonCaption(away), SpreadCounters::Answer::AwayCovered},
        {"SSCommand2", buttonCaption(home), SpreadCounters::Answer::HomeCovered},
        {"SSCommand3", tr("Push"), SpreadCounters::Answer::Push},
    };
    // The answer given before, else the side the line says covered, is the default and has the
    // focus; Enter presses the button with the focus.
    const auto posted =
        SeasonLedger::find(m_db, week, slot, away, home, SeasonLedger::Detail::Brief);
    std::optional<SpreadCounters::Answer> preselected;
    if (posted && posted->answer)
        preselected = posted->answer;
    else if (game)
        preselected = SpreadCounters::answerFromLine(*game);
    for (const auto &spec : buttons) {
        auto *button = new QPushButton(spec.caption, this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setMinimumSize(137, 41); // 2052 x 612 twips
        layout->addWidget(button, 0, Qt::AlignHCenter);
        const SpreadCounters::Answer answer = spec.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] { this->answer(answer); });
        if (preselected.has_value() && *preselected == answer) {
            button->setDefault(true);
            button->setFocus(Qt::OtherFocusReason);
        }
    }

    setFixedSize(layout->sizeHint().expandedTo(QSize(326, 186))); // 4890 x 2790 twips
    Windows::centreOnScreen(this);
}

void Spread_Coverage::ask(OpenSeason &season, qint16 week, qint16 slot, const QString &away,
                          const QString &home, AfterAnswer then)
{
    delete Windows::open<Spread_Coverage>();
    Windows::show<Spread_Coverage>(season, week, slot, away, home, then);
}

void Spread_Coverage::answer(SpreadCounters::Answer answer)
{
    if (!Messages::guard(this, [&] {
            if (!SpreadCounters::recordAt(m_db, m_week, m_slot, m_away, m_home, answer))
                throw KelvaroError(tr("The game %1 at %2 of week %3 is not posted.")
                                       .arg(m_away, m_home)
                                       .arg(m_week));
        }))
        return;
    close();
    if (m_then == AfterAnswer::Stay) {
        if (Posted_Games *list = Windows::open<Posted_Games>())
            Messages::guard(list, [list] { list->refresh(); });
        return;
    }
    QWidget *frame = Windows::hostWindow();
    if (frame)
        frame->activateWindow(); // typing goes on in the statistics entry form
    const SeasonCursor answered{m_week, m_slot};
    OpenSeason &season = m_season;
    Messages::guard(frame,
                    [&season, answered] { Statistics_Entry::AdvanceGame(season, answered); });
}
