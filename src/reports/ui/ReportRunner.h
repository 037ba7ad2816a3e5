#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class OpenSeason;

// Runs a report of the open season for the windows: set the parent window, the report definition
// file (a bare name, read from the season folder) and the titles, then the run request last.
// The run request is setAction(1), as the design's report control has it.
class ReportRunner final : public QObject
{
    Q_OBJECT
public:
    explicit ReportRunner(OpenSeason &season, QObject *parent = nullptr);

    void setParentWindow(QWidget *window) { m_parentWindow = window; }
    QWidget *parentWindow() const { return m_parentWindow; }
    void setReportFileName(const QString &name) { m_reportFileName = name; }
    QString reportFileName() const { return m_reportFileName; }
    // The short title: the report window's caption.
    void setWindowTitle(const QString &title) { m_windowTitle = title; }
    QString windowTitle() const { return m_windowTitle; }
    // The long title, the report's own heading; the short title when empty.
    void setReportTitle(const QString &title) { m_reportTitle = title; }
    QString reportTitle() const { return m_reportTitle; }
    // What runs before the report is produced again to follow the season, to bring up to date
    // a table it reads that the season's changes leave alone; throws KelvaroError.
    void setPrepareAgain(std::function<void()> prepare) { m_prepareAgain = std::move(prepare); }

    // The run request: 1 produces the report at once and shows it. Throws KelvaroError naming the
    // file and the problem; nothing is changed then.
    void setAction(int action);

signals:
    // Emitted for every run request, before the report is produced.
    void runRequested();

private:
    void run();

    OpenSeason &m_season;
    QPointer<QWidget> m_parentWindow;
    QString m_reportFileName;
    QString m_windowTitle;
    QString m_reportTitle;
    std::function<void()> m_prepareAgain;
};
