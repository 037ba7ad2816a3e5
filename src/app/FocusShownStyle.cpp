#include "FocusShownStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QStyleOptionButton>
#include <functional>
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

// An icon made when it is first drawn or measured.
class DeferredIcon final : public QIconEngine
{
public:
    explicit DeferredIcon(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine *clone() const override { return new DeferredIcon(*this); }

private:
    QIcon &icon()
    {
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};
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

QIcon FocusShownStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                    const QWidget *widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The widget may be gone by then; the direction is all these icons read of the option.
    const Qt::LayoutDirection direction =
        option ? option->direction : QGuiApplication::layoutDirection();
    return QIcon(new DeferredIcon([this, icon, direction] {
        QStyleOption asked;
        asked.direction = direction;
        return QProxyStyle::standardIcon(icon, &asked, nullptr);
    }));
}
