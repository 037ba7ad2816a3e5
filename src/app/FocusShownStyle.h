#pragma once

#include <QProxyStyle>

// The application's style, with the focus of a button or check box shown whether it came by the
// keyboard or the mouse, so the user always sees what Enter or Space will press. The icons of a
// bar's extension button are read on first use: every menu and tool bar asks for them when made,
// reading them loads every image plugin installed, and the button shows only when the bar runs
// out of room.
class FocusShownStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
