// Builds a window's controls from a table of their designed places, texts and
// fonts, and reads and writes the text of any control the same way.
//
// Each screen describes its controls as one table of ControlDesign rows; the
// builder creates them on the window's client area in table order (which is
// also the keyboard order), names each one by its objectName and places it in
// pixels converted from twips at the client area's logical DPI.
#pragma once

#include <QString>
#include <QWidget>

#include <span>

namespace form {

enum class Kind {
    Label, // transparent, word-wrapped caption
    List, // PickList: drop-down list with an editable text
    Field, // single-line text field
    Box, // multi-line text field, long lines wrap
    Note, // multi-line text field with a vertical scroll bar
    Button, // push button whose caption wraps
    Picture, // SVG picture from the resources; text is its path. Lies under every other control.
    Line, // straight line: left/top is its first point, width/height its second point
};

enum Style : unsigned {
    Plain = 0,
    Bold = 1u << 0,
    Italic = 1u << 1,
    Centred = 1u << 2,
    Hidden = 1u << 3, // not visible at start
    ReadOnly = 1u << 4, // shows a result; the user cannot type into it
    Red = 1u << 5, // text colour RGB (255, 0, 0)
    Comic = 1u << 6, // "Comic Sans MS" instead of "Times New Roman"
    Flat = 1u << 7, // text field drawn without a frame
};

struct ControlDesign {
    Kind kind;
    const char* name;
    int left, top, width, height; // twips
    const char* text; // UTF-8 caption or initial text
    double pointSize; // 0: the window's default font
    unsigned style;
};

// Creates the controls of `designs` as children of `client`.
void build(QWidget* client, std::span<const ControlDesign> designs);

// What a screen reader says of a control whose caption does not say it.
struct AccessibleDesign {
    const char* name; // objectName
    const char* accessible; // Swedish accessible name
    const char* description; // longer description, or nullptr
};

void describe(QWidget* window, std::span<const AccessibleDesign> designs);

// The control named `name` below `window`; asserts that it exists.
template <class T> T* control(const QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    Q_ASSERT_X(found, "form::control", qPrintable(name));
    return found;
}

// The text of a label, list or text field. Line breaks read as "\r\n", the
// way the tables store them.
QString text(const QWidget* control);
void setText(QWidget* control, const QString& text);

// Whether the control itself is set visible, also while its window is hidden.
inline bool isShown(const QWidget* control)
{
    return !control->isHidden();
}

// The font used where a control has no font of its own.
QFont defaultFont();

} // namespace form

#include <QByteArray>
#include <string_view>

namespace form {

// A table text as a QString.
inline QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The UTF-8 bytes of a control's text, kept alive for a table lookup.
class TableKey
{
public:
    explicit TableKey(const QString& text) : m_bytes(text.toUtf8()) { }
    operator std::string_view() const { return {m_bytes.constData(), std::size_t(m_bytes.size())}; }

private:
    QByteArray m_bytes;
};

} // namespace form
