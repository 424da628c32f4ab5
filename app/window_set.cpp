#include "app/window_set.h"

#include "app/about_box.h"
#include "screens/first_dive_screen.h"
#include "screens/print_messages.h"
#include "screens/second_dive_screen.h"
#include "sheet/sheet_printer.h"
#include "widgets/pick_list.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

namespace {

// Does ahead, for a window built hidden, what its first showing would do
// before anything is on screen: its native window, its lists' line edits,
// its style, its layout
// and its controls' sizes, the text laid out in its boxes (drawn once off
// screen), and the memory of its pixels, touched once so that the first
// paint does not wait for the system to hand it out.
void readyToShow(QWidget& window)
{
    window.winId();
    // Each list that starts hidden makes its line edit when first shown.
    for (PickList* list : window.findChildren<PickList*>())
        list->makeEditable();
    QImage offScreen(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&offScreen);
    if (QBackingStore* store = window.backingStore()) {
        const QRect all(QPoint(), window.size());
        store->resize(window.size());
        store->beginPaint(all);
        QPainter(store->paintDevice()).fillRect(all, window.palette().color(QPalette::Window));
        store->endPaint();
    }
}

} // namespace

WindowSet::WindowSet(QObject* parent) : QObject(parent), m_printedPlans(planDocumentName())
{
    new PrintMessages(m_printedPlans);
    m_buildAhead.setSingleShot(true);
    m_buildAhead.setInterval(kBuildAheadAfter);
    connect(&m_buildAhead, &QTimer::timeout, this, &WindowSet::buildSecondDiveAhead);
}

WindowSet::~WindowSet()
{
    delete m_builtAhead.data();
    for (Slot& loaded : m_slots)
        delete loaded.window.data();
    // Windows unloaded by the last event before the program ended are still
    // waiting for the event loop that has stopped; delete them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget& WindowSet::window(Window which)
{
    if (!slot(which).window) {
        // Built hidden with the designed controls, then the load handler runs.
        switch (which) {
        case Window::FirstDive: {
            auto* screen = new FirstDiveScreen(*this);
            slot(which).window = screen;
            screen->load();
            break;
        }
        case Window::SecondDive: {
            // Built while the program had nothing else to do, or now.
            SecondDiveScreen* screen = m_builtAhead ? m_builtAhead.data() : new SecondDiveScreen(*this);
            m_builtAhead = nullptr;
            slot(which).window = screen;
            screen->load();
            break;
        }
        }
        slot(which).centreOnShow = true;
    }
    return *slot(which).window;
}

FirstDiveScreen& WindowSet::firstDive()
{
    return static_cast<FirstDiveScreen&>(window(Window::FirstDive));
}

SecondDiveScreen& WindowSet::secondDive()
{
    return static_cast<SecondDiveScreen&>(window(Window::SecondDive));
}

bool WindowSet::isLoaded(Window which) const
{
    return !slot(which).window.isNull();
}

void WindowSet::show(Window which)
{
    QWidget& w = window(which);
    const bool centre = slot(which).centreOnShow;
    slot(which).centreOnShow = false;
    w.show();
    if (centre) {
        // After show(), so that the frame is part of what gets centred.
        if (const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen()) {
            QRect frame = w.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            w.move(frame.topLeft());
        }
    }
    w.raise();
    w.activateWindow();
}

void WindowSet::hide(Window which)
{
    if (isLoaded(which))
        slot(which).window->hide();
}

void WindowSet::unload(Window which)
{
    QWidget* w = slot(which).window;
    if (!w)
        return;
    slot(which).window = nullptr;
    // The window may be the one whose button is being handled right now:
    // let the event loop delete it once that handler has returned.
    w->hide();
    w->deleteLater();

    if (!isLoaded(Window::FirstDive) && !isLoaded(Window::SecondDive))
        emit nothingLoaded();
}

void WindowSet::buildSecondDiveAhead()
{
    if (m_builtAhead || isLoaded(Window::SecondDive) || !isLoaded(Window::FirstDive))
        return;
    if (!window(Window::FirstDive).isVisible())
        return;
    auto* screen = new SecondDiveScreen(*this);
    readyToShow(*screen);
    m_builtAhead = screen;
}

void WindowSet::start()
{
    show(Window::FirstDive);
    m_buildAhead.start();
}

void WindowSet::handOver()
{
    m_road.handOver();
    // Shown before the first-dive screen hides: the X server puts it on
    // the screen while the first one's controls are hidden here, and no
    // moment passes without a window of the program.
    show(Window::SecondDive);
    hide(Window::FirstDive);
    secondDive().opened();
}

void WindowSet::backToFirstDive()
{
    m_road.goBack();
    unload(Window::SecondDive);
    show(Window::FirstDive);
    m_buildAhead.start();
}

void WindowSet::exitProgram()
{
    m_buildAhead.stop();
    delete m_builtAhead.data();
    unload(Window::FirstDive);
    unload(Window::SecondDive);
}

void WindowSet::showAbout(QWidget* parent)
{
    showAboutBox(parent);
}
