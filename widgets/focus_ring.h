// The ring over a text field or box while it has the keyboard focus, as the
// buttons and lists wear it: a read-only box shows no cursor, and the
// platform's frame of a field says little.
#pragma once

class QWidget;

namespace form {

// Gives `control` its ring: drawn over it, whatever its size, while it has
// the focus; the mouse goes through it.
void addFocusRing(QWidget* control);

} // namespace form
