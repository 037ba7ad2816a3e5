#pragma once

#include <QWidget>

class QFrame;

// The start-up screen: a key that produces a character opens the main frame; a click on the
// frame closes the splash alone.
// Fixed names: the class, Frame1, lblCompanyProduct, lblProductName, lblWarning, lblVersion,
// lblCopyright, Label2.
class frmSplash final : public QWidget
{
    Q_OBJECT
public:
    // A key opens the frame on the season in `seasonFolder`; on none when it is empty.
    explicit frmSplash(const QString &seasonFolder, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_seasonFolder;
    QFrame *m_panel = nullptr;
};

// The start-up routine: shows the splash and returns at once; the frame it leads to opens the
// season in `seasonFolder` (none when empty).
void StartUp(const QString &seasonFolder);
