#pragma once

#include <QWidget>

class QFrame;

// The start-up screen: a key that produces a character opens the main frame; a click on the
// frame closes the splash alone.
class frmSplash final : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_panel = nullptr;
};

// The start-up routine: shows the splash and returns at once.
void StartUp();
