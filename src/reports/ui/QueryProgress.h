#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// A report's statement runs on the window's thread; this keeps the windows painted meanwhile and,
// once it has run for half a second, shows a progress dialog whose "Cancel" stops it.
class QueryProgress
{
public:
    QueryProgress(QWidget *parent, const QString &reportFile);
    ~QueryProgress();
    QueryProgress(const QueryProgress &) = delete;
    QueryProgress &operator=(const QueryProgress &) = delete;

    // Called while the statement runs; false once the user has pressed "Cancel".
    bool keepGoing();

private:
    static constexpr int ShowAfterMs = 500;

    QPointer<QWidget> m_parent;
    QString m_reportFile;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};
