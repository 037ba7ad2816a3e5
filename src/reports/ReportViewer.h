#pragma once

#include "ReportEngine.h"

#include <QWidget>

class QPrinter;
class QTextBrowser;

// A produced report on screen, with printing, PDF and CSV export and zoom.
class ReportViewer final : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(Report report, QWidget *parent = nullptr);

    const Report &report() const { return m_report; }
    // Shows `report` in place of the one shown, at the same zoom.
    void showReport(Report report);
    QTextBrowser *view() const { return m_view; }

    void printReport();
    void previewReport();
    void saveAsPdf();
    void saveAsCsv();

private:
    void preparePrinter(QPrinter &printer) const;
    QString askFileName(const QString &filter, const QString &suffix);

    Report m_report;
    QTextBrowser *m_view = nullptr;
};
