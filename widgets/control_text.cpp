/*
 * Reads and writes the text of a label, PickList, line edit or text edit, choosing the control's
 * type by qobject_cast. A flowing box keeps its written text in a property and shows it with line
 * breaks folded into blanks. Outside a box, line breaks are "\r\n"; inside it, "\n".
 */
#include "widgets/control_text.h"

#include "widgets/pick_list.h"
#include "widgets/text_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace form {

namespace {

// What marks a box as flowing, and the text it keeps as written.
constexpr const char* kFlows = "flows";
constexpr const char* kWrittenText = "writtenText";

// Example: "a\r\n  b\r\n\r\nc" splits into "a\r", "  b\r", "\r" and "c"; trimming drops each "\r"
// and the blanks, the empty line is removed, and the result is "a b c".
QString flowing(const QString& text)
{
    // Each line break, with the blanks around it, becomes one blank.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.join(QLatin1Char(' '));
}

} // namespace

void setFlowing(QWidget* box)
{
    box->setProperty(kFlows, true);
}

QString text(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* list = qobject_cast<const PickList*>(control))
        return list->text();
    if (auto* field = qobject_cast<const QLineEdit*>(control))
        return field->text();
    if (auto* box = qobject_cast<const QTextEdit*>(control)) {
        // setText() clears the modified flag, so the kept text comes back until the user types;
        // after that the shown, flowed text is read instead.
        if (const QVariant written = box->property(kWrittenText); written.isValid() && !box->document()->isModified())
            return written.toString();
        QString plain = box->toPlainText();
        return plain.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    Q_ASSERT_X(false, "form::text", qPrintable(control->objectName()));
    return {};
}

void setText(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        fitText(label);
    } else if (auto* list = qobject_cast<PickList*>(control)) {
        list->setText(text);
    } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->setText(text);
        field->setCursorPosition(0);
    } else if (auto* box = qobject_cast<QTextEdit*>(control)) {
        QString plain = text;
        if (box->property(kFlows).toBool()) {
            box->setProperty(kWrittenText, text);
            plain = flowing(text);
        }
        box->setPlainText(plain.replace(QLatin1String("\r\n"), QLatin1String("\n")));
        box->document()->setModified(false);
        fitText(box);
    } else {
        Q_ASSERT_X(false, "form::setText", qPrintable(control->objectName()));
    }
}

} // namespace form
