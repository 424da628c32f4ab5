// The floor of the start-up and memory targets: the bare window with one
// line of text in the default font. Any Qt program that shows text pays what
// the first text costs (the font machinery and one typeface); the planner is
// held to what it adds beyond that.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("bareText"));
    window.resize(615, 522);
    auto* line = new QLabel(QStringLiteral("Antal meter som är planerat att dyka"), &window);
    line->move(20, 20);
    window.show();
    return app.exec();
}
