// Build tool: renders an SVG file to a PNG image of a given size in pixels,
//   render_svg <in.svg> <out.png> <width> <height>
// The program ships these images ready-made for the sizes it shows on a
// screen of 96 dpi, at scale 1 and 2, so that it neither loads the SVG
// library nor parses a picture to show its first window.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: render_svg <in.svg> <out.png> <width> <height>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (!renderer.isValid() || width <= 0 || height <= 0) {
        std::fprintf(stderr, "render_svg: cannot render %s at %sx%s\n", argv[1], argv[3], argv[4]);
        return 1;
    }
    // Exactly as the picture paints itself from the vectors: on a transparent
    // image of its size in pixels.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[2]), "png") ? 0 : 1;
}
