#include "support/EntryFormTyping.h"
#include "support/FrameFixture.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "entry/BoxScore.h"
#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/SpreadCounters.h"
#include "entry/ui/Go_To_Game.h"
#include "entry/ui/Posted_Games.h"
#include "entry/ui/Spread_Coverage.h"
#include "entry/ui/Statistics_Entry.h"
#include "schedule/ui/Schedule_input.h"
#include "store/OpenSeason.h"
#include "store/SeasonLock.h"
#include "store/SeasonProgress.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTest>

// The weekly cycle through the real windows: the main frame, the statistics entry form and the
// spread coverage dialog, with messages caught by the test.
class tst_StatisticsEntry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formAsOpened();
    void enterChainAndTabOrder();
    void rowCaptionTurnsRedWithFocus();
    void boxesShowFiveDigits_data();
    void boxesShowFiveDigits();
    void weeklyCycle();
    void activationRereadsTheSlot();
    void missingProgressFile_data();
    void missingProgressFile();
    void slotWithoutGame_data();
    void slotWithoutGame();
    void emptiedSlotEndsTheWeek_data();
    void emptiedSlotEndsTheWeek();
    void goToAGameNoLongerScheduled_data();
    void goToAGameNoLongerScheduled();
    void homeTeamAloneNoGame();
    void refusedEntry_data();
    void refusedEntry();
    void typingSlipsAsk_data();
    void typingSlipsAsk();
    void gameIsPostedOnce();
    void answerCountsAfterTheFormClosed();
    void weekEndsAfterTheFormClosed();
    void answeredGameMovesOn();
    void labelsNameTheShownGame_data();
    void labelsNameTheShownGame();
    void leavingWithTypingAsks_data();
    void leavingWithTypingAsks();
    void emptyFormLeavesWithoutAsking();
    void failedPostingChangesNothing();

private:
    Statistics_Entry *openForm();
    Statistics_Entry *form() const;
    QLineEdit *box(const QString &name) const;
    void typeBoxScore(const QHash<QString, QString> &texts);
    void save();
    Spread_Coverage *dialog() const;
    void answer(const char *button);
    // Posts the cursor's game and leaves the form by "&Exit", the spread question still open.
    void postAndLeave();
    // A league of 32 teams whose week 1 is full: games 1 to 15 posted and answered, the cursor on
    // game 16, and a game 1 in week 2.
    void openFullWeek();

    std::unique_ptr<TestSeason> m_season;
    Main_frm *m_frame = nullptr;
    WindowTest::MessageCatcher m_messages;
};

static const QString FinalGame = QStringLiteral("That was the final game for the week!");
static const QString NoGameScheduled =
    QStringLiteral("There is no game scheduled for this week please check schedule!");

void tst_StatisticsEntry::init()
{
    WindowTest::openWeekOne(m_messages, m_season, m_frame);
}

void tst_StatisticsEntry::cleanup()
{
    WindowTest::closeEverything();
    m_season.reset();
}

Statistics_Entry *tst_StatisticsEntry::openForm()
{
    m_frame->findChild<QAction *>(QStringLiteral("ES"))->trigger();
    QCoreApplication::processEvents();
    QTest::qWait(20);
    return form();
}

Statistics_Entry *tst_StatisticsEntry::form() const
{
    return Windows::open<Statistics_Entry>();
}

QLineEdit *tst_StatisticsEntry::box(const QString &name) const
{
    return form()->findChild<QLineEdit *>(name);
}

// Types each box in the order the Enter key leads, checking that it leads there.
void tst_StatisticsEntry::typeBoxScore(const QHash<QString, QString> &texts)
{
    EntryFormTyping::typeBoxScore(form(), texts, EntryFormTyping::Move::Enter);
}

void tst_StatisticsEntry::save()
{
    QTest::mouseClick(form()->findChild<QPushButton *>(QStringLiteral("SSCommand1")),
                      Qt::LeftButton);
    QCoreApplication::processEvents();
}

Spread_Coverage *tst_StatisticsEntry::dialog() const
{
    return Windows::open<Spread_Coverage>();
}

void tst_StatisticsEntry::answer(const char *button)
{
    QVERIFY(dialog());
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QString::fromLatin1(button)),
                      Qt::LeftButton);
    QTest::qWait(20);
}

void tst_StatisticsEntry::postAndLeave()
{
    openForm();
    typeBoxScore(validBoxScore());
    save();
    QTest::mouseClick(form()->findChild<QPushButton *>(QStringLiteral("SSCommand2")),
                      Qt::LeftButton); // "&Exit"
    QTest::qWait(20);
}

static QByteArray progressFile(const TestSeason &season)
{
    return TestFiles::read(season.filePath(QStringLiteral("GTL.kv")));
}

void tst_StatisticsEntry::formAsOpened()
{
    Statistics_Entry *entry = openForm();
    QVERIFY(entry);
    QCOMPARE(entry->windowTitle(), QStringLiteral("Statistics Entry"));
    auto *sub = qobject_cast<QMdiSubWindow *>(entry->parentWidget());
    QVERIFY(sub);
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->size(), m_frame->mdiArea()->viewport()->size());
    const Qt::WindowFlags controlBox = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    QVERIFY(!(sub->windowFlags() & controlBox));

    for (const BoxScore::Row &row : BoxScore::rows())
        QCOMPARE(entry->findChild<QLabel *>(row.label)->text(), BoxScore::caption(row));
    for (const BoxScore::Box &spec : BoxScore::boxes()) {
        QVERIFY2(box(spec.name), qPrintable(spec.name));
        if (spec.stat != BoxScore::TimeOfPossession)
            QVERIFY2(box(spec.name)->text().isEmpty(), qPrintable(spec.name));
    }
    // A masked box's text() leaves the prompt characters out; the form reads what it shows.
    QCOMPARE(box(QStringLiteral("MaskEdBox1"))->displayText(), QStringLiteral("__:__"));
    QCOMPARE(box(QStringLiteral("MaskEdBox2"))->displayText(), QStringLiteral("__:__"));
    const auto label = [&](const char *name) {
        return entry->findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(label("Label32"), QStringLiteral("Buffalo"));
    QCOMPARE(label("Label33"), QStringLiteral("Miami"));
    QCOMPARE(label("Label34"), QStringLiteral("Week: 1"));
    QCOMPARE(label("Label35"), QStringLiteral("Game: 1"));
    QCOMPARE(entry->findChild<QPushButton *>(QStringLiteral("SSCommand1"))->text(),
             QStringLiteral("&Save"));
    QCOMPARE(entry->findChild<QPushButton *>(QStringLiteral("SSCommand2"))->text(),
             QStringLiteral("&Exit"));
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("AwayScore")));

    // Menu item and tool bar button reach the one window.
    m_frame->Toolbar1_ButtonClick(1);
    QCoreApplication::processEvents();
    QCOMPARE(m_frame->mdiArea()->subWindowList().size(), 1);
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_StatisticsEntry::enterChainAndTabOrder()
{
    openForm();
    QHash<QString, QString> typed = validBoxScore();
    typed.insert(QStringLiteral("HomeLost"), QString()); // Enter in an empty box still moves on
    typeBoxScore(typed);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("SSCommand1"));
    QCOMPARE(box(QStringLiteral("AwayScore"))->text(), QStringLiteral("21"));
    QCOMPARE(box(QStringLiteral("MaskEdBox2"))->displayText(), QStringLiteral("28:30"));
    QVERIFY(m_messages.shown.isEmpty()); // Enter on the last box does not press "&Save"
    QVERIFY(!dialog());

    box(QStringLiteral("AwayScore"))->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    for (int i = 0; i < 45; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QStringList expected;
    for (const BoxScore::Box &spec : BoxScore::boxes().mid(1))
        expected << spec.name;
    expected << QStringLiteral("SSCommand1") << QStringLiteral("SSCommand2");
    QCOMPARE(visited, expected);
}

void tst_StatisticsEntry::rowCaptionTurnsRedWithFocus()
{
    Statistics_Entry *entry = openForm();
    const auto colour = [&](const char *label) {
        return entry->findChild<QLabel *>(QString::fromLatin1(label))
            ->palette()
            .color(QPalette::WindowText);
    };
    const QColor red(255, 0, 0), black(Qt::black);
    QCOMPARE(colour("Label6"), red); // AwayScore has the focus
    box(QStringLiteral("AwayComp"))->setFocus();
    QCOMPARE(colour("Label6"), black);
    QCOMPARE(colour("Label7"), red);
    box(QStringLiteral("AwayAtt"))->setFocus();
    QCOMPARE(colour("Label7"), red);
    box(QStringLiteral("HomeInterceptions"))->setFocus(); // the home boxes share the row's label
    QCOMPARE(colour("Label7"), red);
    box(QStringLiteral("MaskEdBox2"))->setFocus();
    QCOMPARE(colour("Label7"), black);
    QCOMPARE(colour("Label13"), red);
}

// Where a line edit draws its text: the style's contents rectangle, less the text margins and
// the two pixels a side that QLineEdit keeps inside them.
static QRect textRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    constexpr int innerMargin = 2;
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(edit->textMargins())
        .adjusted(innerMargin, 0, -innerMargin, 0);
}

void tst_StatisticsEntry::boxesShowFiveDigits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("design") << QSize(618, 379);
    QTest::newRow("narrower") << QSize(500, 379);
    QTest::newRow("shorter") << QSize(618, 300);
    QTest::newRow("larger") << QSize(960, 590);
    QTest::newRow("wide and short") << QSize(1400, 500);
    QTest::newRow("largest") << QSize(1400, 860);
}

// Every box shows "88888" whole, with the cursor after it, and the form's parts stay apart and
// on the form, as the window grows and shrinks.
void tst_StatisticsEntry::boxesShowFiveDigits()
{
    QFETCH(QSize, size);
    Statistics_Entry *entry = openForm();
    for (int settle = 0; settle < 2 && entry->size() != size; ++settle) {
        m_frame->resize(m_frame->size() + size - entry->size());
        QTest::qWait(20);
    }
    QCOMPARE(entry->size(), size);

    const QString digits = QStringLiteral("88888");
    const QRect bar = entry->findChild<QWidget *>(QStringLiteral("Frame1"))->geometry();
    QVERIFY(entry->rect().contains(bar));
    QList<QWidget *> placed; // boxes, row labels and the team names: none over another
    for (const BoxScore::Box &spec : BoxScore::boxes()) {
        QLineEdit *edit = box(spec.name);
        const QRect room = textRoom(edit);
        const int needed = edit->fontMetrics().horizontalAdvance(digits) + 1; // the cursor
        QVERIFY2(room.width() >= needed, qPrintable(QStringLiteral("%1: %2 px of room, %3 needed")
                                                        .arg(spec.name)
                                                        .arg(room.width())
                                                        .arg(needed)));
        QVERIFY2(room.height() >= edit->fontMetrics().height(), qPrintable(spec.name));
        QVERIFY2(!edit->geometry().intersects(bar), qPrintable(spec.name));
        placed << edit;
    }
    for (const BoxScore::Row &row : BoxScore::rows()) {
        auto *label = entry->findChild<QLabel *>(row.label);
        // The periods may be cut short; the row's name may not.
        QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(row.name),
                 qPrintable(row.name));
        placed << label;
    }
    placed << entry->findChild<QLabel *>(QStringLiteral("Label32"))
           << entry->findChild<QLabel *>(QStringLiteral("Label33"));
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QWidget *one = placed.at(i);
        QVERIFY2(entry->rect().contains(one->geometry()), qPrintable(one->objectName()));
        for (qsizetype j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!one->geometry().intersects(placed.at(j)->geometry()),
                     qPrintable(one->objectName() + QStringLiteral(" and ") +
                                placed.at(j)->objectName()));
    }
}

void tst_StatisticsEntry::weeklyCycle()
{
    Statistics_Entry *entry = openForm();
    typeBoxScore(validBoxScore());
    save();
    QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
    QVERIFY(dialog());
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Which Team Covered The Spread?"));
    QVERIFY(dialog()->isWindow());
    QVERIFY(!dialog()->isModal());
    QCOMPARE(dialog()->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Which Team Covered The Spread?"));
    QVERIFY(dialog()->findChild<QLabel *>(QStringLiteral("Image1")));
    QCOMPARE(dialog()->findChild<QPushButton *>(QStringLiteral("SSCommand1"))->text(),
             QStringLiteral("Buffalo"));
    QCOMPARE(dialog()->findChild<QPushButton *>(QStringLiteral("SSCommand2"))->text(),
             QStringLiteral("Miami"));
    QCOMPARE(dialog()->findChild<QPushButton *>(QStringLiteral("SSCommand3"))->text(),
             QStringLiteral("Push"));
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("wins")), 1);
    QCOMPARE(m_season->team(QStringLiteral("Miami"), QStringLiteral("losses")), 1);

    answer("SSCommand1"); // Buffalo covered
    QVERIFY(!dialog());
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("coveredytd")), 1);
    QCOMPARE(m_season->team(QStringLiteral("Miami"), QStringLiteral("dncoverallgames")), 1);
    QCOMPARE(form(), entry);
    QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label32"))->text(),
             QStringLiteral("Green Bay"));
    QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label33"))->text(),
             QStringLiteral("St. Louis"));
    QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label35"))->text(),
             QStringLiteral("Game: 2"));
    QCOMPARE(progressFile(*m_season), QByteArray("1\r\n2\r\n"));
    for (const BoxScore::Box &spec : BoxScore::boxes()) {
        const bool masked = spec.stat == BoxScore::TimeOfPossession;
        QCOMPARE(masked ? box(spec.name)->displayText() : box(spec.name)->text(),
                 masked ? QStringLiteral("__:__") : QString());
    }
    // The frame gets the focus back from the closed dialog.
    QCOMPARE(m_frame->focusWidget(), box(QStringLiteral("AwayScore")));
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("AwayScore")));

    typeBoxScore(validBoxScore());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter on "&Save" saves
    answer("SSCommand3"); // a push, and game 3 holds no game: the week ends
    QCOMPARE(m_messages.texts(), QStringList{FinalGame});
    QCOMPARE(m_messages.shown.first().title, QStringLiteral("Kelvaro"));
    QTest::qWait(20);
    QVERIFY(!form());
    QCOMPARE(progressFile(*m_season), QByteArray("2\r\n1\r\n"));
    QCOMPARE(m_season->team(QStringLiteral("St. Louis"), QStringLiteral("pushallgames")), 1);
    QCOMPARE(m_season->value(QStringLiteral("SELECT group_concat(Teamaway, ',') FROM scores"))
                 .toString(),
             QStringLiteral("Buffalo,Green Bay"));
}

void tst_StatisticsEntry::activationRereadsTheSlot()
{
    Statistics_Entry *entry = openForm();
    QTest::keyClicks(box(QStringLiteral("AwayScore")), QStringLiteral("14"));
    auto *other = new QWidget;
    QMdiSubWindow *otherSub = m_frame->addChild(other, Windows::Placement::Child);
    otherSub->show();
    m_frame->mdiArea()->setActiveSubWindow(otherSub);
    QCoreApplication::processEvents();
    QCOMPARE(m_frame->mdiArea()->activeSubWindow(), otherSub);
    m_season->setGame(1, 1, QStringLiteral("St. Louis"), QStringLiteral("Green Bay"));

    m_frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(entry->parentWidget()));
    QTest::qWait(20);
    QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label32"))->text(),
             QStringLiteral("St. Louis"));
    QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label33"))->text(),
             QStringLiteral("Green Bay"));
    QCOMPARE(box(QStringLiteral("AwayScore"))->text(), QStringLiteral("14"));
    QVERIFY(qobject_cast<QMdiSubWindow *>(entry->parentWidget())->isMaximized());
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_StatisticsEntry::missingProgressFile_data()
{
    QTest::addColumn<bool>("kept"); // the season database keeps the cursor
    QTest::newRow("the database's cursor") << true;
    QTest::newRow("a season made before the database kept it") << false;
}

// The form reads the database's cursor, whatever became of GTL.kv; only a season whose database
// keeps none yet needs the file.
void tst_StatisticsEntry::missingProgressFile()
{
    QFETCH(bool, kept);
    if (!kept)
        m_season->exec(QStringLiteral("DELETE FROM progress"));
    QVERIFY(QFile::remove(m_season->filePath(QStringLiteral("GTL.kv"))));
    openForm();
    QTest::qWait(20);
    if (kept) {
        QVERIFY(m_messages.shown.isEmpty());
        QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Label32"))->text(),
                 QStringLiteral("Buffalo"));
        return;
    }
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.first().title, QStringLiteral("Kelvaro 98"));
    QVERIFY2(m_messages.shown.first().text.contains(QStringLiteral("GTL.kv")),
             qPrintable(m_messages.shown.first().text));
    QVERIFY(!form());
}

void tst_StatisticsEntry::slotWithoutGame_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("game");
    QTest::newRow("a week not scheduled yet") << 2 << 1;
    QTest::newRow("past the last week") << 25 << 1;
}

void tst_StatisticsEntry::slotWithoutGame()
{
    QFETCH(int, week);
    QFETCH(int, game);
    m_season->setCursor(week, game);
    const QByteArray before = progressFile(*m_season);
    openForm();
    QTest::qWait(20);
    QCOMPARE(m_messages.texts(), QStringList{NoGameScheduled});
    QCOMPARE(m_messages.shown.first().title, QStringLiteral("Kelvaro"));
    QCOMPARE(m_messages.shown.first().icon, QMessageBox::Information);
    QVERIFY(!form());
    QCOMPARE(progressFile(*m_season), before);
}

void tst_StatisticsEntry::emptiedSlotEndsTheWeek_data()
{
    QTest::addColumn<bool>("formOpen"); // the form stays open behind Edit Schedule
    QTest::addColumn<bool>("posted");   // game 1 was posted and answered first
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("reopened after the week's posted games")
        << false << true << QStringList{FinalGame};
    QTest::newRow("open meanwhile") << true << true << QStringList{FinalGame};
    QTest::newRow("an earlier game not posted")
        << false << false
        << QStringList{FinalGame, QStringLiteral("Week 1 still has a game not posted; Menu "
                                                 "\u2192 Go to Game\u2026 reaches them.")};
}

// Edit Schedule sets the game the cursor stands on to "No Game": the week's games end before it,
// so Enter Statistics ends the week as the answer to its last game would, and the next week,
// not scheduled yet, is not passed by.
void tst_StatisticsEntry::emptiedSlotEndsTheWeek()
{
    QFETCH(bool, formOpen);
    QFETCH(bool, posted);
    if (posted) {
        openForm();
        typeBoxScore(validBoxScore());
        save();
        answer("SSCommand1");
    } else {
        m_season->setCursor(1, 2);
        openForm();
    }
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Label32"))->text(),
             QStringLiteral("Green Bay"));
    if (!formOpen) {
        QTest::mouseClick(form()->findChild<QPushButton *>(QStringLiteral("SSCommand2")),
                          Qt::LeftButton);
        QTest::qWait(20);
        QVERIFY(!form());
    }
    m_messages.shown.clear();

    m_frame->findChild<QAction *>(QStringLiteral("Schedule"))->trigger();
    auto *schedule = Windows::open<Schedule_input>();
    QVERIFY(QTest::qWaitForWindowActive(schedule));
    for (const ScheduleWeek::Side side : {ScheduleWeek::Side::Away, ScheduleWeek::Side::Home})
        WindowTest::scheduleBox(schedule, Schedule_input::boxIndex(2, side))->setEditText({});
    QTest::mouseClick(schedule->findChild<QPushButton *>(QStringLiteral("SSCommand3")),
                      Qt::LeftButton); // "Save"
    QCOMPARE(m_season->value(QStringLiteral("SELECT Away1 FROM Schedule WHERE Week = 1")),
             QVariant(QStringLiteral("No Game")));
    schedule->close();
    QTest::qWait(20);
    QVERIFY(m_messages.shown.isEmpty());

    if (formOpen) {
        // Back to the form, as the user would come back to it.
        QVERIFY(form());
        auto *other = new QWidget;
        QMdiSubWindow *otherSub = m_frame->addChild(other, Windows::Placement::Child);
        otherSub->show();
        m_frame->mdiArea()->setActiveSubWindow(otherSub);
        m_frame->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(form()->parentWidget()));
        QTest::qWait(20);
    } else {
        openForm();
        QTest::qWait(20);
    }
    QTEST(m_messages.texts(), "messages");
    QCOMPARE(m_messages.shown.first().title, QStringLiteral("Kelvaro"));
    QVERIFY(!form());
    QCOMPARE(progressFile(*m_season), QByteArray("2\r\n1\r\n"));
    QCOMPARE(m_frame->statusBar()->currentMessage(),
             QStringLiteral("Week 1 was backed up to %1/backups/kv98-week-1.mdb.")
                 .arg(m_season->path()));
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(),
             posted ? 1 : 0);

    // Week 2 has no game yet: it waits for its schedule.
    m_messages.shown.clear();
    openForm();
    QTest::qWait(20);
    QCOMPARE(m_messages.texts(), QStringList{NoGameScheduled});
    QVERIFY(!form());
    QCOMPARE(progressFile(*m_season), QByteArray("2\r\n1\r\n"));
}

void tst_StatisticsEntry::goToAGameNoLongerScheduled_data()
{
    QTest::addColumn<QString>("away"); // of game 2 of week 1, as the schedule was changed
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("emptied") << "No Game"
                             << "No Game" << QStringList{"Game 1: Buffalo at Miami (open)"};
    QTest::newRow("other teams") << "St. Louis"
                                 << "Green Bay"
                                 << QStringList{"Game 1: Buffalo at Miami (open)",
                                                "Game 2: St. Louis at Green Bay (open)"};
}

// Go to Game listed week 1 before Edit Schedule changed its game 2: Go on that game lists the week
// again and leaves the cursor, so that it never stands on a game that is not there.
void tst_StatisticsEntry::goToAGameNoLongerScheduled()
{
    QFETCH(QString, away);
    QFETCH(QString, home);
    QFETCH(QStringList, listed);
    m_frame->findChild<QAction *>(QStringLiteral("GoToGame"))->trigger();
    auto *goTo = Windows::open<Go_To_Game>();
    QVERIFY(goTo);
    auto *games = WindowTest::child<QListWidget>(goTo, "GameList");
    QCOMPARE(games->count(), 2);
    m_season->setGame(1, 2, away, home);
    games->setCurrentRow(1);
    QTest::mouseClick(WindowTest::child<QPushButton>(goTo, "GoButton"), Qt::LeftButton);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral(
                                     "The schedule of week 1 has changed; pick the game again.")});
    QCOMPARE(Windows::open<Go_To_Game>(), goTo);
    QStringList shown;
    for (int row = 0; row < games->count(); ++row)
        shown << games->item(row)->text();
    QCOMPARE(shown, listed);
    QCOMPARE(progressFile(*m_season), QByteArray("1\r\n1\r\n"));

    // Picked again from the list as it is now, the game is gone to.
    games->setCurrentRow(games->count() - 1);
    QTest::mouseClick(WindowTest::child<QPushButton>(goTo, "GoButton"), Qt::LeftButton);
    QTest::qWait(20);
    QVERIFY(!Windows::open<Go_To_Game>());
    QCOMPARE(progressFile(*m_season), SeasonProgress::format({1, qint16(listed.size())}));
}

void tst_StatisticsEntry::homeTeamAloneNoGame()
{
    m_season->setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("No Game"));
    openForm();
    QVERIFY(form());
    typeBoxScore(validBoxScore());
    save();
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral(
                 "There is no game Scheduled!! Please go to Maintenace, Input Schedule\r"
                 "to insert the Schedule!")});
    QCOMPARE(m_messages.shown.first().title, QString());
    QCOMPARE(m_messages.shown.first().icon, QMessageBox::Warning);
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("totalgamesplayed")), 0);
    QVERIFY(!dialog());
}

void tst_StatisticsEntry::refusedEntry_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << "HomeLost"
                           << ""
                           << "You have left a blank entry please fix and try again!\r";
    QTest::newRow("untouched time") << "MaskEdBox1"
                                    << ""
                                    << "You have left a blank entry please fix and try again!\r";
    QTest::newRow("not a number") << "AwayRushesYards"
                                  << "1o4"
                                  << "Rushes-Yards (Buffalo): \"1o4\" is not a whole number.";
    QTest::newRow("partly typed time")
        << "MaskEdBox2"
        << "3"
        << "Time of Possession (Miami): \"3_:__\" is not a time in minutes and seconds (mm:ss).";
}

void tst_StatisticsEntry::refusedEntry()
{
    QFETCH(QString, boxName);
    QFETCH(QString, text);
    QFETCH(QString, message);
    openForm();
    QHash<QString, QString> typed = validBoxScore();
    typed.insert(boxName, text);
    typeBoxScore(typed);
    save();
    QCOMPARE(m_messages.texts(), QStringList{message});
    QCOMPARE(m_messages.shown.first().title, QStringLiteral("Kelvaro"));
    QCOMPARE(m_messages.shown.first().icon, QMessageBox::Warning);
    QCOMPARE(QApplication::focusWidget(), box(boxName));
    // What was refused is selected, so typing replaces it.
    QCOMPARE(box(boxName)->selectedText(), box(boxName)->displayText());
    // Nothing else typed is lost.
    for (auto typedBox = typed.cbegin(); typedBox != typed.cend(); ++typedBox) {
        if (typedBox.key() != boxName)
            QCOMPARE(box(typedBox.key())->displayText(), typedBox.value());
    }
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 0);
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("totalgamesplayed")), 0);
    QVERIFY(!dialog());
}

void tst_StatisticsEntry::typingSlipsAsk_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void tst_StatisticsEntry::typingSlipsAsk()
{
    QFETCH(bool, yes);
    m_messages.answer = yes;
    openForm();
    QHash<QString, QString> typed = validBoxScore();
    typed.insert(QStringLiteral("AwayComp"), QStringLiteral("32"));
    typeBoxScore(typed);
    save();
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().question);
    QCOMPARE(m_messages.shown.first().text,
             QStringLiteral("Buffalo has 32 completions in 31 attempts.\n\nPost anyway?"));
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("completions")),
             yes ? 32 : 0);
    QCOMPARE(bool(dialog()), yes);
}

void tst_StatisticsEntry::gameIsPostedOnce()
{
    openForm();
    typeBoxScore(validBoxScore());
    save();
    QVERIFY(dialog());
    dialog()->close(); // the close box: no answer
    QTest::qWait(20);
    QVERIFY(!dialog());
    // The posting moved the cursor on: the form shows the next game, and the game posted waits
    // without its answer.
    QCOMPARE(progressFile(*m_season), QByteArray("1\r\n2\r\n"));
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Label32"))->text(),
             QStringLiteral("Green Bay"));
    QCOMPARE(box(QStringLiteral("AwayScore"))->text(), QString());
    QVERIFY(!form()->findChild<QLabel *>(QStringLiteral("NoAnswer"))->isVisible());
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("coveredytd")), 0);
    QVERIFY(m_messages.shown.isEmpty());

    // Back on it, as Go to Game puts the cursor: Save asks again without posting twice.
    m_season->setCursor(1, 1);
    m_frame->season().notifyCursorMoved();
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Label32"))->text(),
             QStringLiteral("Buffalo"));
    QVERIFY(form()->findChild<QLabel *>(QStringLiteral("NoAnswer"))->isVisible());
    save();
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("This game has already been posted.")});
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("wins")), 1);
    QVERIFY(dialog());
    answer("SSCommand2");
    QCOMPARE(m_season->team(QStringLiteral("Miami"), QStringLiteral("coveredytd")), 1);
    QCOMPARE(progressFile(*m_season), QByteArray("1\r\n2\r\n"));
}

void tst_StatisticsEntry::answerCountsAfterTheFormClosed()
{
    postAndLeave();
    QVERIFY(!form());
    answer("SSCommand2");
    QCOMPARE(m_season->team(QStringLiteral("Miami"), QStringLiteral("coverdallgames")), 1);
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("dncoverytd")), 1);
    QCOMPARE(progressFile(*m_season), QByteArray("1\r\n2\r\n"));
    QVERIFY(m_messages.shown.isEmpty());

    // The next opening shows the next game.
    openForm();
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Label32"))->text(),
             QStringLiteral("Green Bay"));
}

// The answer still ends the week: its message is shown over the frame, and the week is backed up.
void tst_StatisticsEntry::weekEndsAfterTheFormClosed()
{
    m_season->setCursor(1, 2);
    postAndLeave();
    QVERIFY(!form());
    answer("SSCommand1");
    QCOMPARE(m_messages.texts(),
             (QStringList{FinalGame, QStringLiteral("Week 1 still has a game not posted; Menu "
                                                    "\u2192 Go to Game\u2026 reaches them.")}));
    QCOMPARE(m_messages.shown.first().title, QStringLiteral("Kelvaro"));
    QCOMPARE(progressFile(*m_season), QByteArray("2\r\n1\r\n"));
    QCOMPARE(m_season->team(QStringLiteral("Green Bay"), QStringLiteral("coveredytd")), 1);
    QCOMPARE(m_frame->statusBar()->currentMessage(),
             QStringLiteral("Week 1 was backed up to %1/backups/kv98-week-1.mdb.")
                 .arg(m_season->path()));
}

// The program stopped after the answer was stored and before the cursor moved on: Save on the
// game again moves on without asking, so the spread is not counted twice.
void tst_StatisticsEntry::answeredGameMovesOn()
{
    const QString buffalo = QStringLiteral("Buffalo"), miami = QStringLiteral("Miami");
    const BoxScore::Reading reading = BoxScore::read(validBoxScore(), buffalo, miami);
    QVERIFY(!reading.problem);
    GamePosting::post(m_season->db(), 1, 1, reading.game);
    SpreadCounters::record(m_season->db(),
                           *SeasonLedger::find(m_season->db(), 1, 1, buffalo, miami),
                           SpreadCounters::Answer::HomeCovered);

    openForm();
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Label32"))->text(), buffalo);
    save();
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("This game has already been posted and its "
                                        "spread recorded; on to the next game.")});
    QVERIFY(!dialog());
    QCOMPARE(progressFile(*m_season), QByteArray("1\r\n2\r\n"));
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Label32"))->text(),
             QStringLiteral("Green Bay"));
    QCOMPARE(m_season->team(miami, QStringLiteral("coveredytd")), 1);
    QCOMPARE(m_season->team(buffalo, QStringLiteral("dncoverytd")), 1);
}

// Week 1 of the full week: game g is the (2g-1)th team at the 2g-th; week 2's game 1 is another.
static std::pair<QString, QString> fullWeekGame(int week, int game)
{
    const QVector<League::Team> teams = TestSeason::league(2023);
    if (week == 2)
        return {teams.at(1).name, teams.at(2).name};
    return {teams.at(2 * game - 2).name, teams.at(2 * game - 1).name};
}

void tst_StatisticsEntry::openFullWeek()
{
    WindowTest::closeEverything();
    WindowTest::openWeekOne(
        m_messages, m_season, m_frame,
        [](TestSeason &season) {
            for (int game = 1; game <= 16; ++game) {
                const auto [away, home] = fullWeekGame(1, game);
                season.setGame(1, game, away, home);
                if (game == 16)
                    break;
                const BoxScore::Reading reading = BoxScore::read(validBoxScore(), away, home);
                GamePosting::post(season.db(), 1, qint16(game), reading.game);
                SpreadCounters::record(
                    season.db(), *SeasonLedger::find(season.db(), 1, qint16(game), away, home),
                    SpreadCounters::Answer::HomeCovered);
            }
            const auto [away, home] = fullWeekGame(2, 1);
            season.setGame(2, 1, away, home);
            season.setCursor(1, 16);
        },
        TestSeason::league(2023));
}

void tst_StatisticsEntry::labelsNameTheShownGame_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("game");
    QTest::addColumn<bool>("unanswered");
    QTest::newRow("answered") << "answered" << 2 << 1 << false;
    // The posting moved the cursor on; the question closed leaves the game without an answer.
    QTest::newRow("question closed") << "dismissed" << 2 << 1 << false;
    QTest::newRow("reached by Go to Game") << "go to game" << 2 << 1 << false;
    QTest::newRow("answered after leaving the form") << "left" << 2 << 1 << false;
    QTest::newRow("corrected after the week") << "corrected" << 2 << 1 << false;
    QTest::newRow("gone back to after the question closed") << "gone back" << 1 << 16 << true;
    QTest::newRow("answered in Posted Games") << "answer changed" << 2 << 1 << false;
    QTest::newRow("removed in Posted Games") << "removed" << 2 << 1 << false;
}

// The last game of a full week, on the ways a user takes past it: the week and game labels and
// the team names always name one game of the schedule, and "No spread answer yet" says how far
// that game has come.
void tst_StatisticsEntry::labelsNameTheShownGame()
{
    QFETCH(QString, way);
    QFETCH(int, week);
    QFETCH(int, game);
    QFETCH(bool, unanswered);
    openFullWeek();
    const std::pair<QString, QString> last = fullWeekGame(1, 16);
    const QString &lastAway = last.first;
    const QString &lastHome = last.second;
    const auto lastGame = [&] {
        return *SeasonLedger::find(m_season->db(), 1, 16, lastAway, lastHome);
    };
    if (way == QLatin1String("go to game")) {
        m_season->setCursor(1, 1); // game 16 was put off, and is keyed after the others
        openForm();
        box(QStringLiteral("HomeLost"))->setFocus();
        m_frame->findChild<QAction *>(QStringLiteral("GoToGame"))->trigger();
        auto *goTo = Windows::open<Go_To_Game>();
        QVERIFY(goTo);
        WindowTest::child<QListWidget>(goTo, "GameList")->setCurrentRow(15);
        QTest::mouseClick(WindowTest::child<QPushButton>(goTo, "GoButton"), Qt::LeftButton);
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame));
        // Another game is keyed from its first box.
        QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("AwayScore")));
    } else {
        openForm();
    }
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Label32"))->text(), lastAway);
    typeBoxScore(validBoxScore());
    save();
    if (way == QLatin1String("left"))
        QTest::mouseClick(form()->findChild<QPushButton *>(QStringLiteral("SSCommand2")),
                          Qt::LeftButton);
    if (way == QLatin1String("dismissed") || way == QLatin1String("gone back") ||
        way == QLatin1String("answer changed") || way == QLatin1String("removed")) {
        dialog()->reject(); // Escape
        QTest::qWait(20);
    } else {
        answer("SSCommand1");
    }
    if (way == QLatin1String("corrected")) {
        Statistics_Entry::correctGame(m_frame->season(), lastGame());
        WindowTest::typeInto(box(QStringLiteral("AwayScore")), QStringLiteral("24"));
        save();
        answer("SSCommand1");
        QVERIFY(!form()); // a saved correction closes the form
    } else if (way == QLatin1String("gone back")) {
        if (!form())
            openForm();
        m_frame->findChild<QAction *>(QStringLiteral("GoToGame"))->trigger();
        auto *goTo = Windows::open<Go_To_Game>();
        QVERIFY(goTo);
        WindowTest::child<QComboBox>(goTo, "WeekBox")->setCurrentIndex(0); // week 1
        WindowTest::child<QListWidget>(goTo, "GameList")->setCurrentRow(15);
        QTest::mouseClick(WindowTest::child<QPushButton>(goTo, "GoButton"), Qt::LeftButton);
    } else if (way == QLatin1String("answer changed")) {
        Spread_Coverage::changeAnswer(m_frame->season(), lastGame());
        answer("SSCommand2");
    } else if (way == QLatin1String("removed")) {
        m_frame->findChild<QAction *>(QStringLiteral("PostedGames"))->trigger();
        auto *posted = Windows::open<Posted_Games>();
        QVERIFY(posted);
        WindowTest::child<QTableWidget>(posted, "GamesList")->selectRow(15);
        QTest::mouseClick(WindowTest::child<QPushButton>(posted, "Remove"), Qt::LeftButton);
        QTest::qWait(20);
    }
    if (!form())
        openForm();

    const auto label = [&](const char *name) {
        return form()->findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    const auto [away, home] = fullWeekGame(week, game);
    QCOMPARE(label("Label34"), QStringLiteral("Week: %1").arg(week));
    QCOMPARE(label("Label35"), QStringLiteral("Game: %1").arg(game));
    QCOMPARE(label("Label32"), away);
    QCOMPARE(label("Label33"), home);
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("NoAnswer"))->isVisible(), unanswered);
    QCOMPARE(progressFile(*m_season),
             QStringLiteral("%1\r\n%2\r\n").arg(week).arg(game).toLatin1());
}

void tst_StatisticsEntry::leavingWithTypingAsks_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("discard");
    for (const char *way : {"Exit button", "Ctrl+W", "File Exit", "frame closed"}) {
        QTest::addRow("%s, No", way) << QString::fromLatin1(way) << false;
        QTest::addRow("%s, Yes", way) << QString::fromLatin1(way) << true;
    }
}

void tst_StatisticsEntry::leavingWithTypingAsks()
{
    QFETCH(QString, way);
    QFETCH(bool, discard);
    openForm();
    QTest::keyClicks(box(QStringLiteral("AwayScore")), QStringLiteral("14"));
    m_messages.start(discard);
    if (way == QLatin1String("Exit button"))
        QTest::mouseClick(form()->findChild<QPushButton *>(QStringLiteral("SSCommand2")),
                          Qt::LeftButton);
    else if (way == QLatin1String("Ctrl+W"))
        QTest::keyClick(box(QStringLiteral("AwayScore")), Qt::Key_W, Qt::ControlModifier);
    else if (way == QLatin1String("File Exit"))
        m_frame->findChild<QAction *>(QStringLiteral("xit"))->trigger();
    else
        m_frame->close();
    QTest::qWait(20);
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("Discard the box score typed for Buffalo at Miami?")});
    QVERIFY(m_messages.shown.constFirst().question);
    QCOMPARE(!form(), discard);
    if (!discard) {
        QCOMPARE(box(QStringLiteral("AwayScore"))->text(), QStringLiteral("14"));
        QVERIFY(m_frame->isVisible());
    }
    QCOMPARE(progressFile(*m_season), QByteArray("1\r\n1\r\n"));
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 0);
    // Leaving the program lets go of the season.
    const bool leaves =
        discard && (way == QLatin1String("File Exit") || way == QLatin1String("frame closed"));
    QCOMPARE(QFile::exists(m_season->filePath(QString::fromLatin1(SeasonLock::FileName))), !leaves);
    // What was discarded does not come back when the form opens again in the same frame.
    if (discard && (way == QLatin1String("Exit button") || way == QLatin1String("Ctrl+W"))) {
        openForm();
        QCOMPARE(box(QStringLiteral("AwayScore"))->text(), QString());
    }
}

void tst_StatisticsEntry::emptyFormLeavesWithoutAsking()
{
    openForm();
    QTest::mouseClick(form()->findChild<QPushButton *>(QStringLiteral("SSCommand2")),
                      Qt::LeftButton);
    QTest::qWait(20);
    QVERIFY(!form());
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_StatisticsEntry::failedPostingChangesNothing()
{
    m_season->exec(QStringLiteral("DELETE FROM \"Miami\" WHERE Opponent = 'Buffalo'"));
    openForm();
    typeBoxScore(validBoxScore());
    save();
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.first().title, QStringLiteral("Kelvaro 98"));
    QVERIFY2(m_messages.shown.first().text.contains(
                 QStringLiteral("Table \"Miami\" has no row whose Opponent is \"Buffalo\".")),
             qPrintable(m_messages.shown.first().text));
    QCOMPARE(m_season->team(QStringLiteral("Buffalo"), QStringLiteral("wins")), 0);
    QVERIFY(!dialog());
}

QTEST_MAIN(tst_StatisticsEntry)
#include "tst_statistics_entry.moc"
