#pragma once

#include "reports/ReportEngine.h"
#include "widgets/GameOffer.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

class OpenSeason;
class QPrinter;
class QTextBrowser;

// A produced report on screen, with printing, PDF and CSV export and zoom. A report whose rows
// name a game (week, away and home fields) offers the game of the row under the text cursor.
// Names: our own window and actions.
class ReportViewer final : public QWidget, public GameOffer
{
    Q_OBJECT
public:
    ReportViewer(OpenSeason &season, Report report, QWidget *parent = nullptr);

    const Report &report() const { return m_report; }
    // Shows `report` in place of the one shown, at the same zoom.
    void showReport(Report report);
    // How the report is produced again, as it is whenever the season's lines change (the
    // argument is the window a slow run's progress shows over).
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "<report> – week N", the name a saved or printed file is offered under.
    QString suggestedName() const;
    void preparePrinter(QPrinter &printer) const;
    QString askFileName(const QString &filter, const QString &suffix);
    QString savedTo(const QString &path) const;
    void tellWhere(const QString &text);

    OpenSeason &m_season;
    Report m_report;
    QTextBrowser *m_view = nullptr;
    std::function<QString(const QString &)> m_askFileName;
    std::function<Report(QWidget *)> m_produceAgain;
    struct HeadingsWidth
    {
        QFont font; // the zoom it was found at
        int width = 0;
    };
    mutable std::optional<HeadingsWidth> m_headingsWidth; // of sizeHint(), for the report shown
};
