// The reference of "Fortsätt ->": the second-dive screen as plain Qt code
// builds it, shown as a new window while the first-dive screen hides. The
// same controls as Form2 with the same names, texts, places and fonts, and
// the same menu bar; no text fitted to its control, and none of the
// program's own machinery (control tables, the builder, its lists that make
// their line edits late, its focus rings and pictures).
#pragma once

#include <QMainWindow>
#include <QWidget>

#include <string>
#include <vector>

namespace bench {

class PlainHandOver
{
public:
    // `firstScreen` is the program's first-dive screen, which the hand-over
    // hides and which is shown again after each one.
    explicit PlainHandOver(QWidget& firstScreen);
    ~PlainHandOver();

    // Clicks the hand-over's button as the road clicks "Fortsätt ->" and
    // times it from the click until the plain screen is painted and active
    // and the X server has taken the frame, kept with `keep`. Then, untimed,
    // deletes the plain screen and shows the first screen again.
    void measure(bool keep);

    // Where the plain screen differs from `screen`, the program's second-dive
    // screen as the hand-over leaves it: the controls' names, kinds, places,
    // texts, list entries, fonts and whether they are hidden, and the
    // window's size, title and menu. Empty when it does not.
    std::string differencesFrom(const QWidget& screen) const;

    std::vector<double> times; // ns

private:
    void handOver();

    QWidget& m_first;
    // The window of the button that starts the hand-over. Never shown: as
    // nothing of the first screen is painted once it hides, nothing of it
    // is, press or release.
    QWidget m_launcher;
    QMainWindow* m_screen = nullptr;
};

} // namespace bench
