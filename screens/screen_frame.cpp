#include "screens/screen_frame.h"

#include "screens/program_icon.h"
#include "widgets/twips.h"

#include <QMenuBar>

namespace {

constexpr int kClientWidth = 9225;
constexpr int kClientHeight = 7425;

} // namespace

ScreenFrame setUpScreen(QMainWindow* window, const char* name, const char* title, const char* command,
    std::span<const form::ControlDesign> controls)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(QString::fromUtf8(title));
    window->setWindowIcon(programIcon());
    window->setFont(form::defaultFont());

    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, QColor(0, 192, 192));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    window->setCentralWidget(client);
    form::build(client, controls);

    QAction* action = window->menuBar()->addAction(QString::fromLatin1(command));
    action->setObjectName(QString::fromLatin1(command));

    const int dpi = window->logicalDpiX();
    const QSize clientSize(twipsToPixels(kClientWidth, dpi), twipsToPixels(kClientHeight, dpi));
    // Sized now, not only when first shown: a hidden window has its size too.
    client->resize(clientSize);
    window->resize(clientSize + QSize(0, window->menuBar()->sizeHint().height()));
    return {client, action};
}
