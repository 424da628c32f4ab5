// The style of the program's windows: the platform's own, except for the
// keyboard's way into the menu bar and for the icon of the button that a
// menu bar shows when its commands do not fit.
// Every menu bar asks for that icon as it is built, and the platform style
// reads it from image files, which makes Qt load every image-format plugin
// to find out their format; this one is drawn when it is shown, if ever.
#pragma once

#include <QProxyStyle>

class FormStyle : public QProxyStyle
{
public:
    // Alt alone (and F10, see enterMenuBar) takes the keyboard to the menu
    // bar, whose current command is then highlighted as when pressed.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};

class QMenuBar;
class QPainter;

// Takes the keyboard to `bar` as Alt does: its first command is highlighted,
// the arrow keys move on, Enter runs the command and Escape leaves.
void enterMenuBar(QMenuBar* bar);

// The colour and width of the ring that shows which control has the
// keyboard focus.
QColor focusRingColour();
inline constexpr int kFocusRingWidth = 2;
// Draws that ring just inside `around`.
void drawFocusRing(QPainter& painter, const QRect& around);
