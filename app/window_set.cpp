#include "app/window_set.h"

#include "app/about_box.h"
#include "screens/first_dive_screen.h"
#include "screens/print_messages.h"
#include "screens/second_dive_screen.h"
#include "sheet/sheet_printer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

WindowSet::WindowSet(QObject* parent) : QObject(parent), m_printedPlans(planDocumentName())
{
    new PrintMessages(m_printedPlans);
}

WindowSet::~WindowSet()
{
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
            auto* screen = new SecondDiveScreen(*this);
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

void WindowSet::start()
{
    show(Window::FirstDive);
}

void WindowSet::handOver()
{
    m_choices.handOver();
    // Shown before the first-dive screen hides: the X server puts it on
    // the screen while the first one's controls are hidden here, and no
    // moment passes without a window of the program.
    show(Window::SecondDive);
    hide(Window::FirstDive);
    secondDive().opened();
}

void WindowSet::backToFirstDive()
{
    m_choices.goBack();
    unload(Window::SecondDive);
    show(Window::FirstDive);
}

void WindowSet::exitProgram()
{
    unload(Window::FirstDive);
    unload(Window::SecondDive);
}

void WindowSet::showAbout(QWidget* parent)
{
    showAboutBox(parent);
}
