// A text fitted to its control: the largest size a control's font is drawn
// at is its designed size; a text too big for its control is drawn smaller,
// down to the smallest size that still reads, never squeezed or cut.
#pragma once

#include <QtGlobal>

class QWidget;

namespace form {

// Makes `size` the largest size the font of `control` (a label, a button or
// a text box) is drawn at; fitText() fits its text from then on.
void setDesignedPointSize(QWidget* control, qreal size);

// Gives the control the largest size of its font, up to the designed one,
// at which its whole text lies inside it; a hidden control, when it is next
// shown. A control without a designed size keeps its font.
void fitText(QWidget* control);

} // namespace form
