// The second reference for the start-up and memory comparisons: the bare
// window with one line of text in the default font, so that what the first
// text costs (the font machinery and one typeface) shows apart from what the
// planner adds beyond it.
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
