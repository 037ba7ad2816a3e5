// The least a frame of the application's shape costs in Qt alone: menus, a toolbar of text
// buttons with a list, a work area and a status bar, shown with its text drawn, then quit at the
// same point the application's probe quits. No season, no splash, no style of our own.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Kelvaro 98"));
    // The application's menus: their titles and as many commands.
    const struct
    {
        const char *title;
        int commands;
    } menus[] = {{"&File", 14}, {"&Menu", 7}, {"Mai&ntainance", 3}, {"&Window", 6}, {"&About", 2}};
    for (const auto &menu : menus) {
        QMenu *shown = frame.menuBar()->addMenu(QString::fromLatin1(menu.title));
        for (int i = 0; i < menu.commands; ++i)
            shown->addAction(QStringLiteral("Command %1").arg(i + 1));
    }
    QToolBar *tools = frame.addToolBar(QStringLiteral("Toolbar1"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char *caption :
         {"Enter Statistics", "Matchups", "Check Lines", "Check Weather", "Tips"})
        tools->addAction(QString::fromLatin1(caption));
    tools->addSeparator();
    auto *reports = new QComboBox(tools);
    reports->setMinimumWidth(150);
    for (int i = 0; i < 12; ++i)
        reports->addItem(QStringLiteral("Report %1").arg(i + 1));
    tools->addWidget(reports);
    frame.setCentralWidget(new QMdiArea);
    frame.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("2025 season, week 1")));
    frame.resize(960, 660);
    frame.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
