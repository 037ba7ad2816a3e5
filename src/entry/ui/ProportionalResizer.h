#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// Keeps a window's controls where a design surface puts them, in twips, scaled with the window:
// positions, sizes and font sizes grow and shrink in proportion.
class ProportionalResizer
{
public:
    ProportionalResizer(QWidget *surface, QSize designTwips);

    // `twips` is in the surface's coordinates.
    void place(QWidget *widget, QRect twips, qreal pointSize);
    void apply();

private:
    struct Placed
    {
        QWidget *widget;
        QRect twips;
        qreal pointSize;
    };
    QWidget *m_surface;
    QSize m_design;
    QVector<Placed> m_placed;
};
