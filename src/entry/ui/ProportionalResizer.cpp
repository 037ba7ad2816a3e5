/*
 * Maps recorded twips rectangles to the surface's current pixels; place() only stores an entry,
 * and no widget moves until apply() runs.
 */
#include "ProportionalResizer.h"

#include <QWidget>
#include <algorithm>

namespace {
constexpr qreal TwipsPerPixel = 15.0; // at 96 dots per inch
}

ProportionalResizer::ProportionalResizer(QWidget *surface, QSize designTwips)
    : m_surface(surface), m_design(designTwips)
{}

void ProportionalResizer::place(QWidget *widget, QRect twips, qreal pointSize)
{
    m_placed.append({widget, twips, pointSize});
}

void ProportionalResizer::apply()
{
    const qreal sx = m_surface->width() / qreal(m_design.width());
    const qreal sy = m_surface->height() / qreal(m_design.height());
    // The smaller axis decides, so text does not outgrow a window stretched one way. 618 pixels
    // for 9270 twips is 1/15, which gives 1.0.
    const qreal fontScale = std::max(0.5, std::min(sx, sy) * TwipsPerPixel);
    for (const Placed &p : m_placed) {
        QFont font = p.widget->font();
        font.setPointSizeF(p.pointSize * fontScale);
        p.widget->setFont(font);
        p.widget->setGeometry(qRound(p.twips.x() * sx), qRound(p.twips.y() * sy),
                              qRound(p.twips.width() * sx), qRound(p.twips.height() * sy));
    }
}
