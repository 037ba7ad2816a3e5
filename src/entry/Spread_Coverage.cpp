#include "Spread_Coverage.h"

#include "Statistics_Entry.h"
#include "app/Main_frm.h"
#include "app/Messages.h"
#include "store/SeasonProgress.h"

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

Spread_Coverage::Spread_Coverage(const QString &away, const QString &home)
    : QDialog(Main_frm::instance(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint),
      m_Data1({QStringLiteral("teaminfo")}), m_away(away), m_home(home)
{
    setObjectName(QStringLiteral("Spread_Coverage"));
    setWindowTitle(QStringLiteral("Which Team Covered The Spread?"));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *heading = new QLabel(QStringLiteral("Which Team Covered The Spread?"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont font = heading->font();
    font.setPointSizeF(12);
    font.setBold(true);
    heading->setFont(font);
    heading->setWordWrap(true);

    const std::optional<SpreadCounters::PostedGame> game =
        SpreadCounters::postedGame(m_Data1, CurrentWeek, away, home);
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
        {"SSCommand3", QStringLiteral("Push"), SpreadCounters::Answer::Push},
    };
    // The side the line says covered is the default and has the focus; each button is an auto
    // default, so that Enter presses the one with the focus.
    const std::optional<SpreadCounters::Answer> fromLine =
        game ? SpreadCounters::answerFromLine(*game) : std::nullopt;
    for (const auto &spec : buttons) {
        auto *button = new QPushButton(spec.caption, this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setMinimumSize(137, 41); // 2052 x 612 twips
        if (fromLine == spec.answer) {
            button->setDefault(true);
            button->setFocus();
        }
        layout->addWidget(button, 0, Qt::AlignHCenter);
        const SpreadCounters::Answer answer = spec.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] { this->answer(answer); });
    }

    setFixedSize(layout->sizeHint().expandedTo(QSize(326, 186))); // 4890 x 2790 twips
    Windows::centreOnScreen(this);
}

void Spread_Coverage::answer(SpreadCounters::Answer answer)
{
    if (!Messages::guard(this, [&] { SpreadCounters::record(m_Data1, m_away, m_home, answer); }))
        return;
    close();
    Main_frm *frame = Main_frm::instance();
    if (frame)
        frame->activateWindow(); // typing goes on in the statistics entry form
    Messages::guard(frame, [] { Statistics_Entry::AdvanceGame(); });
}
