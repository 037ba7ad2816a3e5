#include "This_Weeks_Lines.h"

#include "entry/SpreadCounters.h"
#include "lines/GameLines.h"
#include "lines/LineNotation.h"
#include "schedule/ScheduleWeek.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/OpenSeason.h"
#include "store/Recordset.h"
#include "store/SeasonProgress.h"
#include "widgets/Messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString pointsText(const std::optional<double> &spread)
{
    if (!spread)
        return QString();
    return *spread == 0 ? QStringLiteral("PK") : LineNotation::points(std::abs(*spread));
}

} // namespace

This_Weeks_Lines::This_Weeks_Lines(OpenSeason &season, QWidget *parent)
    : QWidget(parent), m_season(season),
      m_db({QStringLiteral("Schedule"), QStringLiteral("lines"), QStringLiteral("scores"),
            QStringLiteral("boxscores"), QStringLiteral("teaminfo")},
           LeagueDatabase::Mode::ReadWrite, season.databasePath()),
      m_week(SeasonProgress::read(m_db).week)
{
    setObjectName(QStringLiteral("This_Weeks_Lines"));
    setWindowTitle(tr("This Week's Lines"));

    auto *weekLabel = new QLabel(tr("Week %1: the favourite, its points and the total, "
                                    "as the sportsbook shows them.")
                                     .arg(m_week),
                                 this);
    weekLabel->setObjectName(QStringLiteral("WeekLabel"));
    m_table = new QTableWidget(0, Columns, this);
    m_table->setObjectName(QStringLiteral("LinesTable"));
    m_table->setHorizontalHeaderLabels({tr("Game"), tr("Favourite"), tr("Points"), tr("Total")});
    m_table->horizontalHeader()->setSectionResizeMode(GameColumn, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();

    auto *saveButton = new QPushButton(tr("&Save"), this);
    saveButton->setObjectName(QStringLiteral("SaveLines"));
    auto *closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("CloseLines"));
    connect(saveButton, &QPushButton::clicked, this, &This_Weeks_Lines::save);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(weekLabel);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    fill();
    resize(640, 420);
}

void This_Weeks_Lines::fill()
{
    Recordset schedule(m_db, QStringLiteral("Schedule"));
    const GameLines::LineBook lines(m_db, m_week);
    for (const ScheduleWeek::Game &game : ScheduleWeek::readWeek(schedule, qint16(m_week))) {
        if (game.away == League::noGame())
            break;
        const GameLines::Line line = lines.of(m_week, game.away, game.home);
        m_games << Game{game.away, game.home, {line.spread, line.total}};
    }
    m_table->setRowCount(int(m_games.size()));
    for (int row = 0; row < m_games.size(); ++row) {
        const Game &game = m_games.at(row);
        auto *name = new QTableWidgetItem(tr("%1 at %2").arg(game.away, game.home));
        name->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(row, GameColumn, name);
        auto *favourite = new QComboBox(m_table);
        favourite->setObjectName(QStringLiteral("Favourite%1").arg(row + 1));
        favourite->addItems({game.away, game.home});
        favourite->setCurrentIndex(game.stored.spread && *game.stored.spread < 0 ? 0 : 1);
        m_table->setCellWidget(row, FavouriteColumn, favourite);
        const struct
        {
            Column column;
            const char *name;
            QString text;
        } boxes[] = {{PointsColumn, "Points", pointsText(game.stored.spread)},
                     {TotalColumn, "Total",
                      game.stored.total ? LineNotation::points(*game.stored.total) : QString()}};
        for (const auto &box : boxes) {
            auto *edit = new QLineEdit(box.text, m_table);
            edit->setObjectName(QString::fromLatin1(box.name) + QString::number(row + 1));
            m_table->setCellWidget(row, box.column, edit);
        }
    }
    // Room for the longest team name in the favourite's list.
    m_table->resizeColumnToContents(FavouriteColumn);
}

LineEntry::Typed This_Weeks_Lines::typedOf(int row) const
{
    const auto *favourite = qobject_cast<QComboBox *>(m_table->cellWidget(row, FavouriteColumn));
    const auto text = [&](Column column) {
        return qobject_cast<QLineEdit *>(m_table->cellWidget(row, column))->text();
    };
    return {m_games.at(row).away, m_games.at(row).home,
            favourite->currentIndex() == 0 ? LineEntry::Favourite::Away
                                           : LineEntry::Favourite::Home,
            text(PointsColumn), text(TotalColumn)};
}

bool This_Weeks_Lines::hasUnsavedEdits() const
{
    for (int row = 0; row < m_games.size(); ++row) {
        try {
            const LineEntry::Values values = LineEntry::parse(typedOf(row));
            if (values.spread != m_games.at(row).stored.spread ||
                values.total != m_games.at(row).stored.total)
                return true;
        } catch (const KelvaroError &) {
            return true; // typed, and not yet a line
        }
    }
    return false;
}

void This_Weeks_Lines::closeEvent(QCloseEvent *event)
{
    if (hasUnsavedEdits()) {
        switch (Messages::askToSave(this, Messages::title(),
                                    tr("Save the lines changed for week %1?").arg(m_week))) {
        case Messages::Unsaved::Save:
            if (save())
                break;
            [[fallthrough]];
        case Messages::Unsaved::Cancel:
            event->ignore();
            return;
        case Messages::Unsaved::Discard:
            break;
        }
    }
    QWidget::closeEvent(event);
}

bool This_Weeks_Lines::save()
{
    return Messages::guard(this, [this] {
        QVector<GameLines::Line> changed;
        QVector<int> changedRows;
        for (int row = 0; row < m_games.size(); ++row) {
            const LineEntry::Values values = LineEntry::parse(typedOf(row));
            if (values.spread == m_games.at(row).stored.spread &&
                values.total == m_games.at(row).stored.total)
                continue;
            GameLines::Line line;
            line.week = m_week;
            line.away = m_games.at(row).away;
            line.home = m_games.at(row).home;
            line.spread = values.spread;
            line.total = values.total;
            changed << line;
            changedRows << row;
        }
        // A posted game's spread answer follows its line.
        GameLines::setLines(m_db, changed, GameLines::typed(),
                            [&] { SpreadCounters::followLines(m_db, changed); });
        for (int i = 0; i < changedRows.size(); ++i)
            m_games[changedRows.at(i)].stored = {changed.at(i).spread, changed.at(i).total};
        if (!changed.isEmpty())
            m_season.notifyLinesChanged();
    });
}

std::optional<GameOffer::Game> This_Weeks_Lines::offeredGame() const
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_games.size())
        return std::nullopt;
    return GameOffer::Game{m_week, m_games.at(row).away, m_games.at(row).home};
}
