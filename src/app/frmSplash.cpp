#include "frmSplash.h"

#include "Main_frm.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

namespace {

// Positions in twips at 15 twips to the pixel.
constexpr int px(int twips)
{
    return twips / 15;
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, int x,
                 int y, int w = 0, int h = 0)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    // Clicks on a label stay there: only a click on the frame itself closes the splash.
    label->setAttribute(Qt::WA_NoMousePropagation);
    if (w > 0)
        label->setGeometry(px(x), px(y), px(w), px(h));
    else {
        label->move(px(x), px(y));
        label->adjustSize();
    }
    return label;
}

QFont makeFont(const char *family, qreal points, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

frmSplash::frmSplash(const QString &seasonFolder, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_seasonFolder(seasonFolder)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(Messages::applicationTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window stays out of the task bar, but closing the splash alone still ends the run.
    setAttribute(Qt::WA_QuitOnClose);
    setFixedSize(px(7380), px(3600));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setFocusPolicy(Qt::StrongFocus);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Frame1"));
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setGeometry(px(96), px(60), px(7200), px(3432));
    m_panel->installEventFilter(this);

    addLabel(m_panel, "lblCompanyProduct", tr("Kelvaro Sports Software"),
             makeFont("Arial", 18, true), 1848, 192);
    QLabel *product =
        addLabel(m_panel, "lblProductName", QString(), makeFont("Arial", 22.5, true), 1368, 672);
    addLabel(m_panel, "lblWarning", tr("Warning: this program is protected by copyright law."),
             makeFont("Arial", 8.25, false), 120, 2670, 6975, 255);
    QLabel *version =
        addLabel(m_panel, "lblVersion", tr("Version 98"), makeFont("Arial", 12, true), 5808, 2952);
    version->setAlignment(Qt::AlignRight);
    // Right-aligned: its right edge stays inside the frame whatever the font's real width.
    version->move(m_panel->width() - version->width() - 8, version->y());
    addLabel(m_panel, "lblCopyright", tr("Copyright 1998-2026 Kelvaro"),
             makeFont("Arial", 8.25, false), 168, 3024, 2628, 252);
    QLabel *press = addLabel(m_panel, "Label2", tr("Press a key to continue"),
                             makeFont("Sans Serif", 8.25, true), 3456, 3024, 2292, 252);
    press->setAttribute(Qt::WA_TranslucentBackground);

    // Load: the product name, then centred on the screen.
    product->setText(Messages::applicationTitle());
    product->adjustSize();
    product->setStyleSheet(QStringLiteral("color: #1d5c2e;"));
    Windows::centreOnScreen(this);
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Shift, arrows and function keys produce no character and leave the splash open.
    if (event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The frame is shown before the splash goes, so the application never sees itself windowless.
    auto *frame = new Main_frm(m_seasonFolder);
    frame->show();
    close();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StartUp(const QString &seasonFolder)
{
    auto *splash = new frmSplash(seasonFolder);
    splash->show();
    splash->activateWindow();
    splash->setFocus();
}
