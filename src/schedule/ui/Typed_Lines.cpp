/*
 * Imports a file's betting lines, asking first when they differ from lines the user typed.
 * importFile() makes a plan from the file and the database. Without differences it is stored at
 * once; otherwise a window lists both versions and keeps the plan until a button is pressed. Both
 * ways end in storeAndShow(), which applies the plan, brings the spread counters in step and tells
 * the season about the change.
 */
#include "Typed_Lines.h"

#include "entry/SpreadCounters.h"
#include "lines/LineNotation.h"
#include "store/LeagueDatabase.h"
#include "store/OpenSeason.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Opened anew for planning and again for storing, so the window holds no database open while it
// waits for an answer.
LeagueDatabase linesDatabase(const OpenSeason &season)
{
    return LeagueDatabase({QStringLiteral("Schedule"), QStringLiteral("lines"),
                           QStringLiteral("scores"), QStringLiteral("boxscores"),
                           QStringLiteral("teaminfo")},
                          LeagueDatabase::Mode::ReadWrite, season.databasePath());
}

QString lineShown(const GameLines::Line &line)
{
    // The spread and the total can each be missing: a line with neither reads "no spread", and one
    // with only a total reads "no spread" followed by the total.
    const QString spread = line.spread ? LineNotation::favourite(*line.spread, line.away, line.home)
                                       : QCoreApplication::translate("Typed_Lines", "no spread");
    return line.total ? QCoreApplication::translate("Typed_Lines", "%1, total %2")
                            .arg(spread, LineNotation::points(*line.total))
                      : spread;
}

// The posted games' spread answers follow their new lines, in the same transaction.
void storeAndShow(OpenSeason &season, const LineImport::Plan &plan, LineImport::TypedLines typed)
{
    const LeagueDatabase db = linesDatabase(season);
    // `stored` holds the lines that apply() hands back, and the counters are adjusted for those
    // through the same `db`.
    const LineImport::Outcome outcome =
        LineImport::apply(db, plan, typed, [&](const QVector<GameLines::Line> &stored) {
            SpreadCounters::followLines(db, stored);
        });
    // Sent after apply() has returned, and skipped when no game was updated. The status text
    // appears either way, even for 0 games.
    if (outcome.updated > 0)
        season.notifyLinesChanged();
    season.showStatus(QCoreApplication::translate("Typed_Lines",
                                                  "The lines of %1 games of season %2 were "
                                                  "imported.")
                          .arg(outcome.updated)
                          .arg(outcome.season));
}

} // namespace

// The plan is copied because importFile()'s own ends when that call returns. The season is held by
// reference and must outlive the window.
Typed_Lines::Typed_Lines(OpenSeason &season, const LineImport::Plan &plan)
    : QDialog(Windows::hostWindow()), m_season(season), m_plan(plan)
{
    setObjectName(QStringLiteral("Typed_Lines"));
    setWindowTitle(tr("Import Lines"));
    // The plan holds the lines as they stood when the file was read; while it asks, nothing else
    // may type or post over them.
    setWindowModality(Qt::ApplicationModal);
    auto *heading = new QLabel(tr("The file gives other lines than the ones you typed for these "
                                  "games. Keep yours?"),
                               this);
    heading->setWordWrap(true);
    QTableWidget *list =
        Controls::listTable(this, "TypedList", {tr("Week"), tr("Game"), tr("Mine"), tr("File's")});
    list->setRowCount(int(m_plan.typedDiffering.size()));
    // Each row starts from the user's line; the file's line is looked up beside it.
    for (int row = 0; row < m_plan.typedDiffering.size(); ++row) {
        const GameLines::Line &mine = m_plan.typedDiffering.at(row);
        const auto file = std::find_if(
            m_plan.lines.cbegin(), m_plan.lines.cend(), [&](const GameLines::Line &line) {
                // Week, away and home together identify the game. If the plan has no such line,
                // the last column stays empty.
                return line.week == mine.week && line.away == mine.away && line.home == mine.home;
            });
        Controls::setRow(list, row,
                         {QString::number(mine.week), tr("%1 at %2").arg(mine.away, mine.home),
                          lineShown(mine),
                          file != m_plan.lines.cend() ? lineShown(*file) : QString()});
    }
    list->resizeColumnsToContents();

    QPushButton *keep = Controls::commandButton(this, "KeepMine", tr("&Keep mine"));
    QPushButton *useFile = Controls::commandButton(this, "UseFile", tr("&Use the file's"));
    QPushButton *cancel = Controls::commandButton(this, "CancelImport", tr("Cancel"));
    // Enter therefore keeps the user's lines; replacing them takes a deliberate choice.
    keep->setDefault(true);
    keep->setFocus(Qt::OtherFocusReason);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(keep);
    buttons->addWidget(useFile);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    connect(keep, &QPushButton::clicked, this, [this] { import(LineImport::TypedLines::Keep); });
    connect(useFile, &QPushButton::clicked, this,
            [this] { import(LineImport::TypedLines::Replace); });
    // Closes without calling import(), so nothing has been written.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 320);
    Windows::centreOnScreen(this);
}

void Typed_Lines::importFile(OpenSeason &season, const QString &path)
{
    // Planning comes before any window is touched, so a file that cannot be read leaves an open
    // one as it was.
    const LineImport::Plan plan = LineImport::plan(linesDatabase(season), path);
    if (plan.typedDiffering.isEmpty()) {
        // With no typed line differing, there is nothing for the choice between Keep and Replace
        // to decide.
        storeAndShow(season, plan, LineImport::TypedLines::Keep);
        return;
    }
    // A window still open would offer the plan of an earlier import, so it is removed first.
    // Deleting a null pointer does nothing.
    delete Windows::open<Typed_Lines>();
    Windows::show<Typed_Lines>(season, plan);
}

void Typed_Lines::import(LineImport::TypedLines typed)
{
    // The window closes only when guard() reports success. Otherwise it stays with its plan, and
    // the user can choose again or cancel.
    if (Messages::guard(this, [&] { storeAndShow(m_season, m_plan, typed); }))
        close();
}
