/*
 * Draws the focus ring as a child widget laid over its control. The child filters the control's
 * events: it shows itself on focus-in, hides on focus-out and follows each resize, and it passes
 * every event on.
 */
#include "widgets/focus_ring.h"

#include "widgets/form_style.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace form {

namespace {

class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget* control) : QWidget(control), m_control(control)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(m_control->rect());
            // raise() puts the ring above siblings created after it, so it is drawn over the
            // control's contents.
            raise();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(m_control->rect());
            break;
        default:
            break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFocusRing(painter, rect());
    }

private:
    QWidget* m_control;
};

} // namespace

void addFocusRing(QWidget* control)
{
    // The ring is a child of the control, so Qt deletes it with the control.
    new FocusRing(control);
}

} // namespace form
