// What the program loads to show its first window: no image-format or icon
// plugin, no typeface beyond those on the screen, and pictures made ready at
// build time that look exactly as drawn from their vectors.
#include "planner_test_support.h"

#include "app/program_setup.h"
#include "widgets/picture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

using namespace support;

class tst_StartUp : public QObject
{
    Q_OBJECT

private slots:
    void firstWindowLoadsOnlyWhatItShows();
    void readyMadePicturesMatchTheirVectors_data();
    void readyMadePicturesMatchTheirVectors();
};

namespace {

// The files mapped into this process whose path contains `part`.
QStringList mapped(const QString& part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no /proc/self/maps>")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(part) && !found.contains(path))
            found << path;
    }
    return found;
}

} // namespace

// Runs first, in a process that has shown nothing yet.
void tst_StartUp::firstWindowLoadsOnlyWhatItShows()
{
    setUpProgram(*qApp);
    WindowSet windows;
    windows.start();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.window(Window::FirstDive), int(support::kFailureLimit.count())));
    QCoreApplication::processEvents();
    QCOMPARE(mapped(QStringLiteral("/imageformats/")), QStringList());
    QCOMPARE(mapped(QStringLiteral("/iconengines/")), QStringList());
    for (const QString& font : mapped(QStringLiteral(".ttf")))
        QVERIFY2(font.contains(QLatin1String("Liberation")), qPrintable(font));
}

void tst_StartUp::readyMadePicturesMatchTheirVectors_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("picture");
    // clang-format off
    QTest::addRow("diver")         << int(Window::FirstDive)  << QString(firstdive::kDiverPictureName);
    QTest::addRow("flag")          << int(Window::SecondDive) << QString(seconddive::kFlagPictureName);
    QTest::addRow("flag mirrored") << int(Window::SecondDive) << QString(seconddive::kMirroredFlagPictureName);
    // clang-format on
}

void tst_StartUp::readyMadePicturesMatchTheirVectors()
{
    QFETCH(int, window);
    QFETCH(QString, picture);
    WindowSet windows;
    auto* shown = windows.window(Window(window)).findChild<Picture*>(picture);
    QVERIFY(shown);
    QImage fromVectors(shown->size(), QImage::Format_ARGB32_Premultiplied);
    fromVectors.fill(Qt::transparent);
    QPainter painter(&fromVectors);
    shown->renderer()->render(&painter, QRectF(fromVectors.rect()));
    painter.end();
    QImage drawn(shown->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    shown->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(drawn, fromVectors);
}

QTEST_MAIN(tst_StartUp)
#include "tst_start_up.moc"
