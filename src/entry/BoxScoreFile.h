#pragma once

#include "BoxScore.h"
#include "GameAdvance.h"
#include "GamePosting.h"
#include "SpreadCounters.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class LeagueDatabase;

// Box scores in a CSV file, one game a row: season, week, away_team and home_team (the team codes
// of that season or the league's team names), then each side's figures under away_<figure> and
// home_<figure> (BoxCounters::figures, the time of possession as mm:ss). A file with only the
// scores among the figures, or a row leaving the other figures empty, gives a game of its scores
// alone. The file is read and checked whole against the season before anything is posted, and
// its games are posted as the entry form posts them.
namespace BoxScoreFile {

// "away_score", ... for `side`, in the order of the figures.
QStringList figureHeadings(BoxScore::Side side);
// Every heading of a written file, in its order.
QStringList headings();

struct FileGame
{
    int line = 0; // of the file
    qint16 week = 0;
    qint16 slot = 0;
    BoxScore::Game game;
    GamePosting::Known known = GamePosting::Known::BoxScore;
    bool posted = false;                          // already, with these figures: passed over
    std::optional<SpreadCounters::Answer> answer; // as the stored line gives it; none without one
};

// What a file holds for the season.
struct Plan
{
    QString season;          // the file's season that is this one; empty when the file's is
    QVector<FileGame> games; // in schedule order
    int otherSeasons = 0;    // rows of other seasons, passed over
    int notPlayed = 0;       // rows of this season without a score yet, passed over

    int weekCount() const;
    int alreadyPosted() const;
    // The games to post that have no line, so no answer.
    QVector<FileGame> withoutLine() const;
};

// Reads and checks the whole file; nothing is changed. Throws KelvaroError "source, line N,
// heading H: why" at the first row refused: a team not in the league, a week or figure the form
// would not take, a game not on the schedule or twice in the file, or one posted with other
// figures (a correction, made under "Posted Games…").
Plan read(const LeagueDatabase &db, const QByteArray &bytes, const QString &source);
Plan readFile(const LeagueDatabase &db, const QString &path);

struct Outcome
{
    int posted = 0;
    int passedOver = 0;            // posted before with the same figures
    QVector<FileGame> withoutLine; // posted without an answer
    QStringList backups;           // what the week's-end copies said, in order
    SeasonCursor cursor;           // the first game of the season not yet posted
    QString fileFailure;           // why GTL.kv could not follow the cursor; empty when it did
};

// Posts the plan's games not posted yet, in schedule order, each as the form does in its own
// transactions: the box score, the answer its line gives, the cursor moved past it and, when that
// ends a week, the copy of the season. A game posted and not answered gets its line's answer.
// Afterwards the cursor is on the first game of the season not yet posted. `done` hears of each
// game after it. A failure throws with the games before it posted and whole; posting the same
// plan again passes over them.
Outcome post(const LeagueDatabase &db, const Plan &plan,
             const std::function<void(const FileGame &, const QString &)> &done = {});

// One line for a game: "Week 3 game 5: Buffalo 21 at Miami 17" and what became of it.
QString describe(const FileGame &game);

// Every posted game in schedule order, in the layout read() takes; the games kept with their
// scores alone leave their other figures empty.
QByteArray write(const LeagueDatabase &db);
// Never over a season's files (SeasonFiles::writeOutput); throws KelvaroError.
void writeFile(const LeagueDatabase &db, const QString &path);

} // namespace BoxScoreFile
