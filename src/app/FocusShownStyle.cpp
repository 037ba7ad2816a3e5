#include "FocusShownStyle.h"

#include <QStyleOptionButton>
#include <optional>

namespace {
// A button's option as if the focus had come by the keyboard, or none when it needs no change.
std::optional<QStyleOptionButton> withFocusShown(const QStyleOption *option)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button || !(button->state & QStyle::State_HasFocus))
        return std::nullopt;
    QStyleOptionButton shown(*button);
    shown.state |= QStyle::State_KeyboardFocusChange;
    return shown;
}
} // namespace

void FocusShownStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    const std::optional<QStyleOptionButton> shown = withFocusShown(option);
    QProxyStyle::drawPrimitive(element, shown ? &*shown : option, painter, widget);
}

void FocusShownStyle::drawControl(ControlElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const
{
    const std::optional<QStyleOptionButton> shown = withFocusShown(option);
    QProxyStyle::drawControl(element, shown ? &*shown : option, painter, widget);
}
