// The text of any control, read and written the same way, and the tables'
// texts as a control takes them.
#pragma once

#include <QString>
#include <QStringList>

#include <iterator>
#include <string_view>

class QWidget;

namespace form {

// The text of a label, list or text field. Line breaks read as "\r\n", the
// way the tables store them.
QString text(const QWidget* control);
void setText(QWidget* control, const QString& text);
// Sets the text only where it differs: a text being typed keeps its cursor,
// and a note its scroll.
inline void showText(QWidget* control, const QString& text)
{
    if (form::text(control) != text)
        setText(control, text);
}

// Makes `box` show its text flowing and keep the text as it was written,
// line breaks and all, until someone types into it: its line breaks were
// made for another width.
void setFlowing(QWidget* box);

// A table text as a QString.
inline QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The texts of the table rows `rows`, one per row, as `text` picks it out.
template <class Rows, class Text> QStringList fromTable(const Rows& rows, Text text)
{
    QStringList texts;
    texts.reserve(qsizetype(std::size(rows)));
    for (const auto& row : rows)
        texts.append(fromTable(std::string_view(text(row))));
    return texts;
}

} // namespace form
