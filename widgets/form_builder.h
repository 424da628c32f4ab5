// The reusable widget layer: builds a window's controls from one table of
// their designs. Their texts are read and written with control_text.h.
//
// Each window describes its controls as one constexpr array of ControlDesign
// rows, one row per control with every setting of it; the builder creates them
// in table order (which is also the keyboard order), names each one by its
// objectName and places it in pixels converted from twips at the window's
// logical DPI.
#pragma once

#include <QFlags>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace form {

enum class Kind {
    Label, // transparent, word-wrapped caption
    List, // PickList: drop-down list with an editable text
    Field, // single-line text field
    Box, // multi-line text field, long lines wrap
    Note, // multi-line text field whose text flows, line breaks and all; a scroll bar when typed text needs it
    Button, // CaptionButton: push button whose caption wraps
    Picture, // SVG picture from the resources; text is its path. Lies under every other control.
    Line, // LineControl: straight line from `from` to `to`
};

enum class Style : unsigned {
    Plain = 0,
    Bold = 1u << 0,
    Italic = 1u << 1,
    Centred = 1u << 2,
    Hidden = 1u << 3, // not visible at start
    ReadOnly = 1u << 4, // shows a result; the user cannot type into it
    Red = 1u << 5, // text colour RGB (255, 0, 0)
    Comic = 1u << 6, // "Comic Sans MS" instead of "Times New Roman"
    Flat = 1u << 7, // text field drawn without a frame
    Flows = 1u << 8, // a box whose text's line breaks, made for another width, are not kept: it flows
};
Q_DECLARE_FLAGS(Styles, Style)

// A point of a window, in twips.
struct TwipsPoint {
    int x, y;
};

struct ControlDesign {
    Kind kind;
    const char* name; // objectName
    int left, top, width, height; // twips; unused by a line
    const char* text; // UTF-8 caption or initial text, the source of its translation
    double pointSize; // 0: the window's default font
    Styles style;
    const char* accessibleName = nullptr; // what a screen reader says where the caption does not say it; translated
    const char* accessibleDescription = nullptr; // translated
    TwipsPoint from{}, to{}; // a line's end points
};

// The row of a line from `from` to `to`.
constexpr ControlDesign line(const char* name, TwipsPoint from, TwipsPoint to, const char* accessibleName = nullptr)
{
    return {Kind::Line, name, 0, 0, 0, 0, "", 0, Style::Plain, accessibleName, nullptr, from, to};
}

// Creates the controls of `designs` as children of `client`. Their texts,
// accessible names and descriptions are translated in `context`, where the
// table marks them with QT_TRANSLATE_NOOP(context, ...); a picture's path is
// not a text.
void build(QWidget* client, std::span<const ControlDesign> designs, const char* context);

// The names of the N controls of one kind that lie on top of each other at
// one place, starting with the one named `first`; only one of them is shown
// at a time. Fails to compile unless exactly N such controls follow each other
// in `designs` there, so a run of lists and the table data it shows (one list
// per depth, say) cannot drift apart.
template <std::size_t N, std::size_t M>
consteval std::array<const char*, N> stack(const ControlDesign (&designs)[M], std::string_view first)
{
    std::size_t start = 0;
    while (start < M && std::string_view(designs[start].name) != first)
        ++start;
    const auto samePlace = [&](const ControlDesign& design) {
        const ControlDesign& top = designs[start];
        return design.kind == top.kind && design.left == top.left && design.top == top.top && design.width == top.width
            && design.height == top.height;
    };
    if (start + N > M)
        throw "fewer controls in the stack than its table has rows";
    std::array<const char*, N> names{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!samePlace(designs[start + i]))
            throw "fewer controls in the stack than its table has rows";
        names[i] = designs[start + i].name;
    }
    if (start + N < M && samePlace(designs[start + N]))
        throw "more controls in the stack than its table has rows";
    return names;
}

// `name`, checked against `designs`: fails to compile unless the table has a
// control of that kind by that name, so a name a screen gives out for others
// to find its control by cannot outlive the control.
template <std::size_t M>
consteval const char* named(const ControlDesign (&designs)[M], Kind kind, std::string_view name)
{
    for (const ControlDesign& design : designs)
        if (design.kind == kind && std::string_view(design.name) == name)
            return design.name;
    throw "no control of that kind by that name in the table";
}

// The control named `name` below `window`; asserts that it exists.
template <class T> T* control(const QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    Q_ASSERT_X(found, "form::control", qPrintable(name));
    return found;
}

template <class T> T* control(const QWidget* window, const char* name)
{
    return control<T>(window, QString::fromLatin1(name));
}

// Whether the control itself is set visible, also while its window is hidden.
inline bool isShown(const QWidget* control)
{
    return !control->isHidden();
}

// The font used where a control has no font of its own.
QFont defaultFont();

} // namespace form

Q_DECLARE_OPERATORS_FOR_FLAGS(form::Styles)
