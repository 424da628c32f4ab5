/*
 * Paints a push button whose caption wraps within kMargin of each edge, drawn over the style's
 * button with its text removed, and adds a focus ring while focused; plain Return or Enter clicks
 * it.
 */
#include "widgets/caption_button.h"

#include "widgets/form_style.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

void CaptionButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without clearing it, the style would draw the caption a second time, unwrapped, under the
    // wrapped one.
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(
        rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignCenter | Qt::TextWordWrap, text());
    // The platform style's focus frame is faint; a ring shows the button the
    // keyboard is on.
    if (hasFocus())
        drawFocusRing(painter, rect());
}
