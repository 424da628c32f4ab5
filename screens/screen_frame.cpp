#include "screens/screen_frame.h"

#include "app/twips.h"
#include "app/window_set.h"

#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kClientWidth = 9225;
constexpr int kClientHeight = 7425;

// The teal client area. It paints its own background rather than carrying
// the colour in its palette, which Qt would hand down to every control on
// it: text fields, lists and buttons keep the system's colours, and only the
// transparent labels show the teal.
class TealArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0, 192, 192));
    }
};

} // namespace

ScreenFrame setUpScreen(QMainWindow* window, const char* name, const char* title, const char* command,
    std::span<const form::ControlDesign> controls, std::span<const form::AccessibleDesign> accessible)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(QString::fromUtf8(title));
    window->setWindowIcon(programIcon());
    window->setFont(form::defaultFont());

    auto* client = new TealArea(window);
    client->setObjectName(QStringLiteral("client"));
    window->setCentralWidget(client);
    form::build(client, controls);
    form::describe(client, accessible);

    QAction* action = window->menuBar()->addAction(QString::fromLatin1(command));
    action->setObjectName(QString::fromLatin1(command));

    const int dpi = window->logicalDpiX();
    const QSize clientSize(twipsToPixels(kClientWidth, dpi), twipsToPixels(kClientHeight, dpi));
    // Sized now, not only when first shown: a hidden window has its size too.
    client->resize(clientSize);
    window->resize(clientSize + QSize(0, window->menuBar()->sizeHint().height()));
    return {client, action};
}
