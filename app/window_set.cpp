#include "app/window_set.h"

#include "screens/first_dive_screen.h"
#include "screens/second_dive_screen.h"
#include "sheet/plan_sheet.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

QIcon programIcon()
{
    static QIcon* icon = nullptr;
    if (!icon) {
        icon = new QIcon(QStringLiteral(":/icon.svg"));
        // Gone with the application, before the libraries it uses.
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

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
    if (!m_windows[which]) {
        // Built hidden with the designed controls, then the load handler runs.
        switch (which) {
        case Form1: {
            auto* screen = new FirstDiveScreen(*this);
            m_windows[which] = screen;
            screen->load();
            break;
        }
        case Form2: {
            auto* screen = new SecondDiveScreen(*this);
            m_windows[which] = screen;
            screen->load();
            break;
        }
        case Form3:
            m_windows[which] = new PlanSheet;
            break;
        }
        m_centreOnShow[which] = true;
    }
    return *m_windows[which];
}

FirstDiveScreen& WindowSet::firstDive()
{
    return static_cast<FirstDiveScreen&>(window(Form1));
}

SecondDiveScreen& WindowSet::secondDive()
{
    return static_cast<SecondDiveScreen&>(window(Form2));
}

PlanSheet& WindowSet::planSheet()
{
    return static_cast<PlanSheet&>(window(Form3));
}

bool WindowSet::isLoaded(Window which) const
{
    return !m_windows[which].isNull();
}

void WindowSet::show(Window which)
{
    QWidget& w = window(which);
    const bool centre = m_centreOnShow[which];
    m_centreOnShow[which] = false;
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
        m_windows[which]->hide();
}

void WindowSet::unload(Window which)
{
    QWidget* w = m_windows[which];
    if (!w)
        return;
    m_windows[which] = nullptr;
    // The window may be the one whose button is being handled right now:
    // let the event loop delete it once that handler has returned.
    w->hide();
    w->deleteLater();

    if (!isLoaded(Form1) && !isLoaded(Form2) && !isLoaded(Form3))
        emit nothingLoaded();
}

void WindowSet::start()
{
    show(Form1);
}

void WindowSet::backToFirstDive()
{
    unload(Form2);
    show(Form1);
}

void WindowSet::exitProgram()
{
    unload(Form1);
    unload(Form2);
    unload(Form3);
}
