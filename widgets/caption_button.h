// A push button whose caption wraps within its width, like the long
// "Klicka här …" button, and which Enter presses as Space does.
#pragma once

#include <QPushButton>

class CaptionButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    // The room between the button's edge and its caption, in pixels.
    static constexpr int kMargin = 2;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
