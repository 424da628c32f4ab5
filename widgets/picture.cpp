#include "widgets/picture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QSvgRenderer>

Picture::Picture(const QString& file, QWidget* parent) : QSvgWidget(file, parent), m_file(file)
{ }

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    if (painter.paintEngine()->type() != QPaintEngine::Raster) {
        renderer()->render(&painter, bounds);
        return;
    }
    const qreal scale = painter.paintEngine()->paintDevice()->devicePixelRatio();
    const QSize pixels = (bounds.size() * scale).toSize();
    const QString key = QStringLiteral("form::Picture %1 %2x%3").arg(m_file).arg(pixels.width()).arg(pixels.height());
    QPixmap image;
    if (!QPixmapCache::find(key, &image)) {
        image = QPixmap(pixels);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter imagePainter(&image);
        renderer()->render(&imagePainter, bounds);
        imagePainter.end();
        QPixmapCache::insert(key, image);
    }
    painter.drawPixmap(QPointF(0, 0), image);
}
