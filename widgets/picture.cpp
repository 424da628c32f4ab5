/*
 * Paints an SVG as a widget: the style's background first, then the picture. On a non-raster
 * engine the vectors are drawn straight through renderer(). On a raster one a pixmap is reused
 * from QPixmapCache, keyed by file and device-pixel size, and is made once from the build-time
 * image or, failing that, from the vectors.
 */
#include "widgets/picture.h"

#include "widgets/ready_made.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QSvgRenderer>

Picture::Picture(const QString& file, QWidget* parent) : QWidget(parent), m_file(file)
{ }

Picture::~Picture() = default;

QSvgRenderer* Picture::renderer() const
{
    // Parsed on first use only; mutable lets this const method fill it.
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(m_file);
    return m_renderer.get();
}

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
    // A 40x20 widget at ratio 2 needs 80x40 pixels, so each scale gets its own cache entry.
    const QSize pixels = (bounds.size() * scale).toSize();
    const QString key = QStringLiteral("form::Picture %1 %2x%3").arg(m_file).arg(pixels.width()).arg(pixels.height());
    QPixmap image;
    if (!QPixmapCache::find(key, &image)) {
        image = form::readyMadePixmap(m_file, pixels);
        if (image.isNull()) {
            image = QPixmap(pixels);
            image.fill(Qt::transparent);
            QPainter imagePainter(&image);
            renderer()->render(&imagePainter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        // Marked with the ratio, the 80x40 pixmap covers the 40x20 widget.
        image.setDevicePixelRatio(scale);
        QPixmapCache::insert(key, image);
    }
    painter.drawPixmap(QPointF(0, 0), image);
}
