/*
 * Looks up build-time PNGs of an SVG by resource name and pixel size, and builds icons on them.
 * readyMadePixmap() turns a file and size into a resource path and returns null when none exists.
 * SvgIconEngine lists the sizes found in the resource directory, memoizes a pixmap per size,
 * renders the vectors only for sizes with no image, and paints vectors outright on non-raster
 * engines.
 */
#include "widgets/ready_made.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace form {

namespace {

QString readyMadePath(const QString& svgFile, QSize pixels)
{
    // "dive.svg" at 32x24 gives ":/ready-made/dive-32x24.png".
    return QStringLiteral(":/ready-made/%1-%2x%3.png")
        .arg(QFileInfo(svgFile).completeBaseName())
        .arg(pixels.width())
        .arg(pixels.height());
}

// The sizes made at build time for `svgFile`.
QList<QSize> readyMadeSizes(const QString& svgFile)
{
    const QString prefix = QFileInfo(svgFile).completeBaseName() + QLatin1Char('-');
    QList<QSize> sizes;
    for (const QString& name : QDir(QStringLiteral(":/ready-made")).entryList(QDir::Files, QDir::Name)) {
        if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".png")))
            continue;
        // For prefix "dive-", "dive-32x24.png" becomes "32x24", split into width 32 and height 24.
        const QStringList size = name.mid(prefix.size()).chopped(4).split(QLatin1Char('x'));
        if (size.size() == 2)
            sizes.append(QSize(size[0].toInt(), size[1].toInt()));
    }
    return sizes;
}

class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(const QString& file) : m_file(file), m_sizes(readyMadeSizes(file)) { }

    // The copy starts with an empty pixmap memo and no parsed renderer.
    QIconEngine* clone() const override { return new SvgIconEngine(m_file); }
    QString key() const override { return QStringLiteral("form::SvgIconEngine"); }
    // Any size can be rendered, so the asked size is given back unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return m_sizes; }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Each size is made once per engine and then served from the memo.
        if (const auto made = m_pixmaps.constFind(size); made != m_pixmaps.cend())
            return *made;
        QPixmap pixmap = readyMadePixmap(m_file, size);
        if (pixmap.isNull()) {
            pixmap = QPixmap(size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer().render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        m_pixmaps.insert(size, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (painter->paintEngine()->type() != QPaintEngine::Raster) {
            renderer().render(painter, rect);
            return;
        }
        const qreal scale = painter->device()->devicePixelRatio();
        // A 16x16 rect at ratio 2 asks for a 32x32 pixmap, which the ratio then draws over 16x16.
        QPixmap pixmap = this->pixmap((QSizeF(rect.size()) * scale).toSize(), mode, state);
        pixmap.setDevicePixelRatio(scale);
        painter->drawPixmap(rect.topLeft(), pixmap);
    }

private:
    // Parsed only when a size has no ready-made image or the painter is not raster.
    QSvgRenderer& renderer()
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_file);
        return *m_renderer;
    }

    QString m_file;
    QList<QSize> m_sizes;
    QHash<QSize, QPixmap> m_pixmaps;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

} // namespace

QPixmap readyMadePixmap(const QString& svgFile, QSize pixels)
{
    const QString path = readyMadePath(svgFile, pixels);
    // Missing sizes return a null pixmap without opening a reader.
    if (!QFile::exists(path))
        return {};
    // Read as PNG and nothing else: a reader left to find out the format
    // asks every image-format plugin, and loads each one to ask it.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon svgIcon(const QString& svgFile)
{
    return QIcon(new SvgIconEngine(svgFile));
}

} // namespace form
