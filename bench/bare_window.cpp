// The bare toolkit for the start-up and memory comparisons: a Qt Widgets
// program showing one empty window of the size of the first-dive screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    window.resize(615, 522);
    window.show();
    return app.exec();
}
