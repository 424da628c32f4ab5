#include "app/window_set.h"

#include "app/about_box.h"
#include "screens/first_dive_screen.h"
#include "screens/second_dive_screen.h"
#include "sheet/plan_sheet.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

WindowSet::WindowSet(QObject* parent) : QObject(parent)
{ }

WindowSet::~WindowSet()
{
    for (QPointer<QWidget>& window : m_windows)
        delete window.data();
    // Windows unloaded by the last event before the program ended are still
    // waiting for the event loop that has stopped; delete them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget& WindowSet::window(Window which)
{
    if (!m_windows[std::size_t(which)]) {
        // Built hidden with the designed controls, then the load handler runs.
        switch (which) {
        case Window::FirstDive: {
            auto* screen = new FirstDiveScreen(*this);
            m_windows[std::size_t(which)] = screen;
            screen->load();
            break;
        }
        case Window::SecondDive: {
            auto* screen = new SecondDiveScreen(*this);
            m_windows[std::size_t(which)] = screen;
            screen->load();
            break;
        }
        case Window::PlanSheet:
            m_windows[std::size_t(which)] = new PlanSheet;
            break;
        }
        m_centreOnShow[std::size_t(which)] = true;
    }
    return *m_windows[std::size_t(which)];
}

FirstDiveScreen& WindowSet::firstDive()
{
    return static_cast<FirstDiveScreen&>(window(Window::FirstDive));
}

SecondDiveScreen& WindowSet::secondDive()
{
    return static_cast<SecondDiveScreen&>(window(Window::SecondDive));
}

PlanSheet& WindowSet::planSheet()
{
    return static_cast<PlanSheet&>(window(Window::PlanSheet));
}

bool WindowSet::isLoaded(Window which) const
{
    return !m_windows[std::size_t(which)].isNull();
}

void WindowSet::show(Window which)
{
    QWidget& w = window(which);
    const bool centre = m_centreOnShow[std::size_t(which)];
    m_centreOnShow[std::size_t(which)] = false;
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
        m_windows[std::size_t(which)]->hide();
}

void WindowSet::unload(Window which)
{
    QWidget* w = m_windows[std::size_t(which)];
    if (!w)
        return;
    m_windows[std::size_t(which)] = nullptr;
    // The window may be the one whose button is being handled right now:
    // let the event loop delete it once that handler has returned.
    w->hide();
    w->deleteLater();

    if (!isLoaded(Window::FirstDive) && !isLoaded(Window::SecondDive) && !isLoaded(Window::PlanSheet))
        emit nothingLoaded();
}

void WindowSet::start()
{
    show(Window::FirstDive);
}

void WindowSet::backToFirstDive()
{
    unload(Window::SecondDive);
    show(Window::FirstDive);
}

void WindowSet::exitProgram()
{
    unload(Window::FirstDive);
    unload(Window::SecondDive);
    unload(Window::PlanSheet);
}

void WindowSet::showAbout(QWidget* parent)
{
    showAboutBox(parent);
}
