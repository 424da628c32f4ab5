#include "widgets/form_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Two chevrons, pointing right (horizontal bars) or down (vertical ones).
class ChevronIconEngine : public QIconEngine
{
public:
    explicit ChevronIconEngine(bool horizontal) : m_horizontal(horizontal) { }

    QIconEngine* clone() const override { return new ChevronIconEngine(m_horizontal); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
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
        painter->setPen(QPen(mode == QIcon::Disabled ? QColor(160, 160, 160) : QColor(40, 40, 40),
            std::max(1.0, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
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
