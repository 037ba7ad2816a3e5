#include "ReportViewer.h"

#include "reports/ChartTextObject.h"
#include "store/KelvaroError.h"
#include "store/OpenSeason.h"
#include "widgets/Messages.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

ReportViewer::ReportViewer(OpenSeason &season, Report report, QWidget *parent)
    : QWidget(parent), m_season(season), m_report(std::move(report))
{
    setObjectName(QStringLiteral("ReportViewer"));
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ReportToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [&](const char *name, const QString &text, QKeySequence keys,
                         void (ReportViewer::*slot)()) {
        QAction *action = bar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    add("Print", tr("&Print\u2026"), QKeySequence::Print, &ReportViewer::printReport);
    add("PrintPreview", tr("Print Pre&view"), QKeySequence(), &ReportViewer::previewReport);
    add("SaveAsPdf", tr("Save as P&DF\u2026"), QKeySequence::Save, &ReportViewer::saveAsPdf);
    add("SaveAsCsv", tr("Save as &CSV\u2026"), QKeySequence(), &ReportViewer::saveAsCsv);
    bar->addSeparator();

    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("ReportView"));
    m_view->setDocument(ReportEngine::toDocument(m_report).release());
    m_view->document()->setParent(m_view);
    // Zooming steps the widget's font, which the document then takes over.
    m_view->setFont(m_view->document()->defaultFont());
    m_view->setFocus();
    m_view->viewport()->installEventFilter(this);

    QAction *zoomIn = bar->addAction(tr("Zoom &In"));
    zoomIn->setObjectName(QStringLiteral("ZoomIn"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomIn, &QAction::triggered, m_view, [this] {
        m_view->zoomIn(1);
        updateGeometry();
    });
    QAction *zoomOut = bar->addAction(tr("Zoom &Out"));
    zoomOut->setObjectName(QStringLiteral("ZoomOut"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, m_view, [this] {
        m_view->zoomOut(1);
        updateGeometry();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_staleNote = new QLabel(this);
    m_staleNote->setObjectName(QStringLiteral("StaleNote"));
    m_staleNote->setWordWrap(true);
    m_staleNote->setMargin(4);
    m_staleNote->hide();

    layout->addWidget(bar);
    layout->addWidget(m_staleNote);
    layout->addWidget(m_view);
    resize(m_report.definition.orientation == ReportDefinition::Orientation::Landscape ? 900 : 700,
           520);

    m_followTimer = new QTimer(this);
    m_followTimer->setObjectName(QStringLiteral("FollowTimer"));
    m_followTimer->setSingleShot(true);
    connect(m_followTimer, &QTimer::timeout, this, &ReportViewer::produceAgain);
    connect(&m_season, &OpenSeason::gameChanged, this, &ReportViewer::followChange);
    connect(&m_season, &OpenSeason::cursorMoved, this, &ReportViewer::followChange);
    connect(&m_season, &OpenSeason::betsChanged, this, &ReportViewer::followChange);
    connect(&m_season, &OpenSeason::linesChanged, this, &ReportViewer::followChange);
    // The report is of the season it was produced from; another one's changes are not its own.
    connect(&m_season, &OpenSeason::changed, this, [this] {
        m_produceAgain = nullptr;
        m_stale = false;
        m_followTimer->stop();
    });
}

void ReportViewer::followChange()
{
    if (!m_produceAgain)
        return;
    m_stale = true;
    // Hidden, it waits to be shown; the poster never waits on it.
    if (onScreen())
        m_followTimer->start(FollowDelayMs);
}

bool ReportViewer::onScreen() const
{
    return isVisible() && !window()->isMinimized();
}

bool ReportViewer::event(QEvent *event)
{
    // Shown or restored again: what changed while it was hidden is shown at once.
    const QEvent::Type type = event->type();
    if (m_stale && !m_followTimer->isActive() &&
        (type == QEvent::Show || type == QEvent::WindowActivate))
        m_followTimer->start(0);
    return QWidget::event(event);
}

void ReportViewer::produceAgain()
{
    if (m_producing || !m_stale || !m_produceAgain || !onScreen())
        return;
    m_stale = false;
    {
        const QScopedValueRollback producing(m_producing, true);
        try {
            Report report = m_produceAgain(this);
            // The user's place stays, as far as the new report reaches.
            const int top = m_view->verticalScrollBar()->value();
            const int left = m_view->horizontalScrollBar()->value();
            QTextCursor cursor = m_view->textCursor();
            const int position = cursor.position();
            m_report = std::move(report);
            setDocumentFor(m_report);
            cursor = m_view->textCursor();
            cursor.setPosition(std::min(position, m_view->document()->characterCount() - 1));
            m_view->setTextCursor(cursor);
            m_view->verticalScrollBar()->setValue(top);
            m_view->horizontalScrollBar()->setValue(left);
            m_staleNote->hide();
            m_failureShown = false;
            emit producedAgain();
        } catch (const KelvaroError &error) {
            // The figures of before stay, said to be so; the next change tries again, and the
            // box is not shown at every posting.
            m_staleNote->setText(
                tr("These figures are from before the latest change of the season: %1")
                    .arg(error.message()));
            m_staleNote->show();
            if (!std::exchange(m_failureShown, true))
                Messages::showError(this, error);
        }
    }
    // Changed again while it was produced.
    if (m_stale)
        m_followTimer->start(FollowDelayMs);
}

namespace {

// Whether each table's first row, its headings, lays out in one line a cell at `width`.
bool headingsFit(QTextDocument &document, int width)
{
    document.setTextWidth(width);
    document.size(); // lays it out
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        const auto *table = qobject_cast<QTextTable *>(frame);
        for (int column = 0; table && column < table->columns(); ++column) {
            const QTextBlock heading = table->cellAt(0, column).firstCursorPosition().block();
            if (heading.layout() && heading.layout()->lineCount() > 1)
                return false;
        }
    }
    return true;
}

} // namespace

QSize ReportViewer::sizeHint() const
{
    // The tables take the page's width, so the narrowest width that keeps the headings whole is
    // searched for, once per report and zoom, on a document that wraps them as the one shown
    // does and lays out in a fraction of its time.
    const QFont font = m_view->document()->defaultFont();
    if (!m_headingsWidth || m_headingsWidth->font != font) {
        const std::unique_ptr<QTextDocument> trial =
            ReportEngine::widthsDocument(m_report, *m_view->document());
        int fits = 4096;
        int tooNarrow = 128;
        while (fits - tooNarrow > 8) {
            const int middle = (fits + tooNarrow) / 2;
            (headingsFit(*trial, middle) ? fits : tooNarrow) = middle;
        }
        m_headingsWidth = HeadingsWidth{font, fits};
    }
    const int frame = m_view->frameWidth() * 2 + m_view->verticalScrollBar()->sizeHint().width();
    return {m_headingsWidth->width + frame, QWidget::sizeHint().height()};
}

bool ReportViewer::eventFilter(QObject *watched, QEvent *event)
{
    // A point of the chart that carries no label names itself under the pointer.
    if (watched == m_view->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QPointF inDocument = help->pos() + QPointF(m_view->horizontalScrollBar()->value(),
                                                         m_view->verticalScrollBar()->value());
        const QString hint = ChartTextObject::hintAt(*m_view->document(), inDocument);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, m_view->viewport());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<GameOffer::Game> ReportViewer::offeredGame() const
{
    const ReportTable &table = m_report.table;
    const int week = table.column(QStringLiteral("week"));
    const int away = table.column(QStringLiteral("away"));
    const int home = table.column(QStringLiteral("home"));
    const QTextCursor cursor = m_view->textCursor();
    QTextTable *shown = cursor.currentTable();
    if (week < 0 || away < 0 || home < 0 || !shown)
        return std::nullopt;
    // The document's tables are the report's table parts in order.
    int index = 0;
    for (QTextFrame *frame : m_view->document()->rootFrame()->childFrames()) {
        if (frame == shown)
            break;
        if (qobject_cast<QTextTable *>(frame))
            ++index;
    }
    const auto row = ReportEngine::rowAt(m_report, index, shown->cellAt(cursor).row());
    if (!row)
        return std::nullopt;
    const QVector<QVariant> &values = table.rows.at(*row);
    return Game{values.at(week).toInt(), values.at(away).toString(), values.at(home).toString()};
}

void ReportViewer::showReport(Report report)
{
    m_report = std::move(report);
    setDocumentFor(m_report);
    m_stale = false;
    m_followTimer->stop();
    m_staleNote->hide();
    m_failureShown = false;
}

void ReportViewer::setDocumentFor(const Report &report)
{
    QTextDocument *previous = m_view->document();
    QTextDocument *document = ReportEngine::toDocument(report).release();
    document->setParent(m_view);
    document->setDefaultFont(m_view->font());
    m_view->setDocument(document);
    delete previous;
    m_headingsWidth.reset();
    updateGeometry();
}

QString ReportViewer::suggestedName() const
{
    return QStringLiteral("%1 \u2013 week %2").arg(windowTitle()).arg(m_report.week);
}

void ReportViewer::preparePrinter(QPrinter &printer) const
{
    printer.setResolution(ReportEngine::PrintResolution);
    printer.setPageLayout(ReportEngine::pageLayout(m_report, printer.pageLayout().pageSize()));
    // Printing to a file starts in the season folder under this name.
    printer.setDocName(suggestedName());
}

void ReportViewer::printReport()
{
    QPrinter printer;
    preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    // Qt's own dialog starts printing to a file in the working directory; this one starts where
    // "Save as PDF…" does.
    if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        file->setText(
            QDir(m_report.seasonFolder).filePath(suggestedName() + QStringLiteral(".pdf")));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing to a file goes the way a saved PDF goes: checked, written beside and renamed.
    if (!printer.outputFileName().isEmpty()) {
        if (!Messages::guard(this,
                             [&] { ReportEngine::writePdf(m_report, printer.outputFileName()); }))
            return;
    } else {
        ReportEngine::print(m_report, &printer);
    }
    tellWhere(printer.outputFileName().isEmpty()
                  ? tr("%1 was sent to the printer %2.").arg(windowTitle(), printer.printerName())
                  : tr("%1 was printed to %2.")
                        .arg(windowTitle(), QDir::toNativeSeparators(printer.outputFileName())));
}

void ReportViewer::tellWhere(const QString &text)
{
    m_season.showStatus(text);
}

void ReportViewer::previewReport()
{
    QPrinter printer;
    preparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(windowTitle());
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *p) { ReportEngine::print(m_report, p); });
    dialog.exec();
}

QString ReportViewer::askFileName(const QString &filter, const QString &suffix)
{
    const QString suggested = QDir(m_report.seasonFolder).filePath(suggestedName() + suffix);
    if (m_askFileName)
        return m_askFileName(suggested);
    return QFileDialog::getSaveFileName(this, windowTitle(), suggested, filter);
}

void ReportViewer::saveAsPdf()
{
    const QString path = askFileName(tr("PDF files (*.pdf)"), QStringLiteral(".pdf"));
    if (!path.isEmpty() && Messages::guard(this, [&] { ReportEngine::writePdf(m_report, path); }))
        tellWhere(savedTo(path));
}

void ReportViewer::saveAsCsv()
{
    const QString path = askFileName(tr("CSV files (*.csv)"), QStringLiteral(".csv"));
    if (!path.isEmpty() && Messages::guard(this, [&] {
            ReportEngine::writeFile(ReportEngine::toCsv(m_report), path, m_report.seasonFolder);
        }))
        tellWhere(savedTo(path));
}

QString ReportViewer::savedTo(const QString &path) const
{
    return tr("%1 was saved to %2.").arg(windowTitle(), QDir::toNativeSeparators(path));
}
