#include "screens/screen_frame.h"

#include "plan/answer.h"
#include "printing/printed_plans.h"
#include "screens/print_messages.h"
#include "screens/print_texts.h"
#include "screens/program_icon.h"
#include "screens/windows.h"
#include "sheet/card_sheet.h"
#include "widgets/control_text.h"
#include "widgets/form_style.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

namespace {

constexpr int kClientWidth = 9225;
constexpr int kClientHeight = 7425;

// The client area paints its teal itself rather than carrying it in its
// palette: a palette set here would be handed down to every control, each
// control would get a palette of its own, and the style, which keys the
// pictures it caches by the palette, would cache the buttons and lists of
// every second-dive screen anew until its cache was full.
class TealClient : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), QColor(0, 192, 192)); }
};

} // namespace

ScreenFrame setUpScreen(QMainWindow* window, const char* name, const char* title, const char* command,
    std::span<const form::ControlDesign> controls)
{
    // The window's class is the context of its texts, as of its tr().
    const char* context = window->metaObject()->className();
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(QCoreApplication::translate(context, title));
    window->setWindowIcon(programIcon());
    window->setFont(form::defaultFont());

    auto* client = new TealClient(window);
    client->setObjectName(QStringLiteral("client"));
    client->setAttribute(Qt::WA_OpaquePaintEvent);
    window->setCentralWidget(client);
    form::build(client, controls, context);

    QAction* action = window->menuBar()->addAction(QCoreApplication::translate(context, command));
    action->setObjectName(QString::fromLatin1(command));
    // F10 takes the keyboard to the menu bar, as Alt does.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F10), window), &QShortcut::activated, window,
        [window] { enterMenuBar(window->menuBar()); });

    const int dpi = window->logicalDpiX();
    const QSize clientSize(twipsToPixels(kClientWidth, dpi), twipsToPixels(kClientHeight, dpi));
    // Sized now, not only when first shown: a hidden window has its size too.
    client->resize(clientSize);
    window->resize(clientSize + QSize(0, window->menuBar()->sizeHint().height()));
    return {client, action};
}

QAction* addMenuCommand(QMainWindow* window, const char* name, const char* caption, const QKeySequence& shortcut)
{
    QAction* command
        = window->menuBar()->addAction(QCoreApplication::translate(window->metaObject()->className(), caption));
    command->setObjectName(QString::fromLatin1(name));
    command->setShortcut(shortcut);
    return command;
}

void signHandOvers(QWidget* sign, printing::PrintedPlans& plans, std::chrono::milliseconds shownFor)
{
    auto* timer = new QTimer(sign);
    timer->setSingleShot(true);
    timer->setInterval(shownFor);
    QObject::connect(timer, &QTimer::timeout, sign, &QWidget::hide);
    QObject::connect(&plans, &printing::PrintedPlans::handedOverTo, sign, [sign, timer](quint64, const QString& printer) {
        form::setText(sign, PrintTexts::handedOverSign(printer));
        sign->show();
        timer->start();
    });
}

void addCardCommands(QMainWindow* window, Windows& windows)
{
    const auto add = [window](const char* name, const char* caption, const QKeySequence& shortcut) {
        QAction* command = window->menuBar()->addAction(QCoreApplication::translate("CardCommands", caption));
        command->setObjectName(QString::fromLatin1(name));
        command->setShortcut(shortcut);
        return command;
    };
    QObject::connect(add("PrintCards", QT_TRANSLATE_NOOP("CardCommands", "Skriv ut kort"), QKeySequence(Qt::CTRL | Qt::Key_K)),
        &QAction::triggered, window,
        [&windows] { windows.printedPlans().print(recordCards(plan::paperOf(windows.choices()))); });
    QObject::connect(add("SaveCardsAsPdf", QT_TRANSLATE_NOOP("CardCommands", "Spara kort som PDF…"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)),
        &QAction::triggered, window,
        [window, &windows] { printmessages::savePlanAsPdf(recordCards(plan::paperOf(windows.choices())), window); });
}
