/*
 * Adjusts the platform style through a QProxyStyle. The toolbar extension icons are painted by an
 * icon engine rather than loaded. Alt takes the keyboard to the menu bar, and the bar's current
 * command is drawn sunken while the bar has focus. enterMenuBar() does the same for F10, with a
 * MenuBarVisit watching the bar until Escape or focus-out.
 */
#include "widgets/form_style.h"

#include <QIconEngine>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>

namespace {

// Two chevrons, pointing right (horizontal bars) or down (vertical ones).
class ChevronIconEngine : public QIconEngine
{
public:
    explicit ChevronIconEngine(bool horizontal) : m_horizontal(horizontal) { }

    QIconEngine* clone() const override { return new ChevronIconEngine(m_horizontal); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The chevrons sit in a square of the smaller side, centred in rect: for a 20 by 16 rect
        // the side is 16 and the origin is (2, 0). Each chevron runs from (at, 0.25) through (at +
        // 0.2, 0.5) to (at, 0.75) of that square, and for vertical bars the coordinates are
        // swapped so the chevrons point down.
        const qreal side = std::min(rect.width(), rect.height());
        const QPointF origin = QRectF(rect).center() - QPointF(side / 2, side / 2);
        QPainterPath path;
        for (const qreal at : {0.25, 0.5}) {
            const auto point = [&](qreal along, qreal across) {
                return origin + (m_horizontal ? QPointF(along, across) : QPointF(across, along)) * side;
            };
            path.moveTo(point(at, 0.25));
            path.lineTo(point(at + 0.2, 0.5));
            path.lineTo(point(at, 0.75));
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The pen is a tenth of the side wide, and at least one pixel.
        painter->setPen(QPen(mode == QIcon::Disabled ? QColor(160, 160, 160) : QColor(40, 40, 40),
            std::max(1.0, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new QPixmap's contents are undefined, hence the transparent fill before painting.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

private:
    bool m_horizontal;
};

} // namespace

QIcon FormStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return QIcon(new ChevronIconEngine(true));
    case SP_ToolBarVerticalExtensionButton:
        return QIcon(new ChevronIconEngine(false));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

int FormStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
    QStyleHintReturn* returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void FormStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The platform style highlights a menu bar's command only while its
    // menu is open; these commands have none. With the keyboard in the bar,
    // its current command is highlighted as if pressed.
    if (element == CE_MenuBarItem && option->state.testFlag(State_Selected) && widget && widget->hasFocus()) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            // The option is copied so that State_Sunken is added for this one drawing only.
            QStyleOptionMenuItem itemHighlighted = *item;
            itemHighlighted.state |= State_Sunken;
            QProxyStyle::drawControl(element, &itemHighlighted, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

namespace {

// While the keyboard is in a menu bar it entered by F10: Escape gives it
// back to the control it came from, and leaving the bar ends the watch.
class MenuBarVisit : public QObject
{
public:
    MenuBarVisit(QMenuBar* bar, QWidget* from) : QObject(bar), m_bar(bar), m_from(from) { bar->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape first clears the highlighted command. It then returns the focus to the
            // control that had it before F10; if that control has been deleted, the QPointer is
            // null and the bar just gives up the focus.
            m_bar->setActiveAction(nullptr);
            if (m_from)
                m_from->setFocus(Qt::MenuBarFocusReason);
            else
                m_bar->clearFocus();
            deleteLater();
            return true;
        }
        // Losing the focus ends the visit without consuming the event.
        if (event->type() == QEvent::FocusOut)
            deleteLater();
        return false;
    }

private:
    QMenuBar* m_bar;
    QPointer<QWidget> m_from;
};

} // namespace

void enterMenuBar(QMenuBar* bar)
{
    // An empty bar has nothing to enter. A bar that already has the focus keeps its current visit,
    // so no second filter is installed.
    if (bar->actions().isEmpty() || bar->hasFocus())
        return;
    // The visit is created before setFocus(), while focusWidget() still names the control being
    // left.
    new MenuBarVisit(bar, bar->window()->focusWidget());
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(bar->actions().constFirst());
}

void drawFocusRing(QPainter& painter, const QRect& around)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(focusRingColour(), kFocusRingWidth));
    painter.setBrush(Qt::NoBrush);
    // The rect is inset by half the pen width so the whole stroke lies inside `around`: a 100 by
    // 30 rect is stroked from (1, 1) to (99, 29).
    painter.drawRect(QRectF(around).adjusted(kFocusRingWidth / 2.0, kFocusRingWidth / 2.0, -kFocusRingWidth / 2.0,
        -kFocusRingWidth / 2.0));
    painter.restore();
}

QColor focusRingColour()
{
    return QColor(0, 60, 150);
}
