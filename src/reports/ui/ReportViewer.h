#pragma once

#include "reports/ReportEngine.h"
#include "widgets/GameOffer.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

class OpenSeason;
class QLabel;
class QPrinter;
class QTimer;
class QTextBrowser;

// A produced report on screen, with printing, PDF and CSV export and zoom. A report whose rows
// name a game (week, away and home fields) offers the game of the row under the text cursor.
// It follows the season: after a change of its games, cursor, bets or lines the report is
// produced again once the changes stop coming, or when the window is shown again.
// Names: our own window and actions.
class ReportViewer final : public QWidget, public GameOffer
{
    Q_OBJECT
public:
    ReportViewer(OpenSeason &season, Report report, QWidget *parent = nullptr);

    const Report &report() const { return m_report; }
    // Shows `report` in place of the one shown, at the same zoom, from its start.
    void showReport(Report report);
    // How the report is produced again to follow the season (the argument is the window a slow
    // run's progress shows over).
    void setProduceAgain(std::function<Report(QWidget *)> produce)
    {
        m_produceAgain = std::move(produce);
    }
    QTextBrowser *view() const { return m_view; }
    std::optional<Game> offeredGame() const override;

    void printReport();
    void previewReport();
    void saveAsPdf();
    void saveAsCsv();

    // Test hook: answers the file question with the name it is given the suggestion of.
    void setFileNameAnswer(std::function<QString(const QString &suggested)> answer)
    {
        m_askFileName = std::move(answer);
    }

    // Wide enough for the report's column headings each on one line.
    QSize sizeHint() const override;

    // How long the viewer waits after the last change of the season before producing its report
    // again: one posting is told in several signals, an import in one after many rows.
    static constexpr int FollowDelayMs = 200;

signals:
    // The report was produced again to follow a change of the season, and is shown.
    void producedAgain();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void followChange();
    // Produces the report again when a change waits and the window is on the screen.
    void produceAgain();
    bool onScreen() const;
    void setDocumentFor(const Report &report);
    // "<report> – week N", the name a saved or printed file is offered under.
    QString suggestedName() const;
    void preparePrinter(QPrinter &printer) const;
    QString askFileName(const QString &filter, const QString &suffix);
    QString savedTo(const QString &path) const;
    void tellWhere(const QString &text);

    OpenSeason &m_season;
    Report m_report;
    QTextBrowser *m_view = nullptr;
    QLabel *m_staleNote = nullptr; // says the figures shown are from before a change
    std::function<QString(const QString &)> m_askFileName;
    std::function<Report(QWidget *)> m_produceAgain;
    QTimer *m_followTimer = nullptr;
    bool m_stale = false;        // a change of the season is not shown yet
    bool m_producing = false;    // a slow run keeps the events going meanwhile
    bool m_failureShown = false; // since the last run that worked
    struct HeadingsWidth
    {
        QFont font; // the zoom it was found at
        int width = 0;
    };
    mutable std::optional<HeadingsWidth> m_headingsWidth; // of sizeHint(), for the report shown
};
