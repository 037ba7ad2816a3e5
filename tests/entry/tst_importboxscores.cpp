/*
 * Runs the import dialog end to end on a temporary season: one week is cut out of the 2023 games
 * file, shown in the dialog, then posted with a click. The dialog's labels and list are checked
 * before the click, and the boxscores table, the cursor signal and the outcome text after it.
 */
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/ui/Import_Box_Scores.h"
#include "schedule/ScheduleImport.h"
#include "store/OpenSeason.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// "Import Box Scores…" shows what the file holds, and "Post" posts it.
class tst_ImportBoxScores : public QObject
{
    Q_OBJECT
private slots:
    void showsThenPosts();
};

void tst_ImportBoxScores::showsThenPosts()
{
    TestSeason season(TestSeason::league(2023));
    ScheduleImport::store(season.db(),
                          ScheduleImport::readSeason(TestSeason::gamesFile(2023), 2023));
    // Week 1's games, one of them without its line.
    season.exec(
        QStringLiteral("UPDATE lines SET spread = NULL WHERE week = 1 AND away = 'Detroit'"));
    const QList<QByteArray> lines = TestFiles::read(TestSeason::gamesFile(2023)).split('\n');
    QList<QByteArray> week1 = {lines.at(0)};
    for (const QByteArray &line : lines) {
        if (line.startsWith("2023_01_"))
            week1 << line;
    }
    const QString file = season.filePath(QStringLiteral("week1.csv"));
    TestFiles::write(file, week1.join('\n'));
    const auto open = season.open();
    // Attached before the dialog exists, so a signal sent while it is being built would count too.
    QSignalSpy moved(open.get(), &OpenSeason::cursorMoved);

    Import_Box_Scores dialog(*open, file);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("Found"))
                ->text()
                .startsWith(
                    QStringLiteral("16 games of 1 weeks; 0 already posted; 1 without a line.")));
    auto *withoutLine = dialog.findChild<QListWidget *>(QStringLiteral("WithoutLine"));
    QCOMPARE(withoutLine->count(), 1);
    QVERIFY(withoutLine->item(0)->text().contains(QStringLiteral("Detroit 21 at Kansas City 20")));

    auto *post = dialog.findChild<QPushButton *>(QStringLiteral("Post"));
    QTest::mouseClick(post, Qt::LeftButton);
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM boxscores")).toInt(), 16);
    // The game without a spread is posted as well, its answer an empty string; a NULL would not
    // match this comparison.
    QCOMPARE(
        season.value(QStringLiteral("SELECT COUNT(*) FROM boxscores WHERE answer = ''")).toInt(),
        1);
    // One signal for the whole import, not one for each of the 16 games.
    QCOMPARE(moved.count(), 1);
    QVERIFY(!post->isEnabled());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Outcome"))->text(),
             QStringLiteral("16 games posted, 0 passed over; the next game to key is game 1 of "
                            "week 2."));
}

QTEST_MAIN(tst_ImportBoxScores)
#include "tst_importboxscores.moc"
