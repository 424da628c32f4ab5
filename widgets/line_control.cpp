/*
 * Spans the normalized rectangle of its two parent points and paints the line between them,
 * shifted by that rectangle's top-left into its own coordinates.
 */
#include "widgets/line_control.h"

#include <QPainter>

LineControl::LineControl(QWidget* parent, QPoint from, QPoint to) : QWidget(parent), m_from(from), m_to(to)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect(from, to).normalized());
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    const QPoint origin = geometry().topLeft();
    painter.drawLine(m_from - origin, m_to - origin);
}
