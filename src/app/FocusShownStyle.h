#pragma once

#include <QProxyStyle>

// The application's style, with the focus of a button or check box shown whether it came by the
// keyboard or the mouse, so the user always sees what Enter or Space will press.
class FocusShownStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
