#include "widgets/form_builder.h"

#include "widgets/caption_button.h"
#include "widgets/control_text.h"
#include "widgets/focus_ring.h"
#include "widgets/line_control.h"
#include "widgets/pick_list.h"
#include "widgets/picture.h"
#include "widgets/text_fit.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <limits>

namespace form {

namespace {

// A dive site or a typed value is kept whole, however long; Qt would cut it
// at 32767 characters.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

// The font of a control designed with a size of its own.
QFont fontFor(const ControlDesign& design)
{
    QFont font(
        design.style.testFlag(Style::Comic) ? QStringLiteral("Comic Sans MS") : QStringLiteral("Times New Roman"));
    font.setPointSizeF(design.pointSize);
    font.setBold(design.style.testFlag(Style::Bold));
    font.setItalic(design.style.testFlag(Style::Italic));
    return font;
}

Qt::Alignment horizontalAlignment(const ControlDesign& design)
{
    return design.style.testFlag(Style::Centred) ? Qt::AlignHCenter : Qt::AlignLeft;
}

QTextEdit* makeTextBox(QWidget* client, const ControlDesign& design, Qt::ScrollBarPolicy verticalBar)
{
    auto* box = new QTextEdit(client);
    box->setAcceptRichText(false);
    box->setVerticalScrollBarPolicy(verticalBar);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    box->setTabChangesFocus(true);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(horizontalAlignment(design));
    box->document()->setDefaultTextOption(option);
    box->document()->setDocumentMargin(2);
    return box;
}

// A text of the table in the program's language.
QString translated(const char* context, const char* text)
{
    return *text ? QCoreApplication::translate(context, text) : QString();
}

QWidget* make(QWidget* client, const ControlDesign& design, const char* context)
{
    const QString text
        = design.kind == Kind::Picture ? QString::fromUtf8(design.text) : translated(context, design.text);
    switch (design.kind) {
    case Kind::Label: {
        auto* label = new QLabel(text, client);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(horizontalAlignment(design) | Qt::AlignTop);
        return label;
    }
    case Kind::List: {
        auto* list = new PickList(
            client, design.style.testFlag(Style::Hidden) ? PickList::Editing::WhenShown : PickList::Editing::Now);
        list->setText(text);
        return list;
    }
    case Kind::Field: {
        auto* field = new QLineEdit(text, client);
        field->setMaxLength(kNoLengthLimit);
        field->setAlignment(horizontalAlignment(design) | Qt::AlignVCenter);
        field->setCursorPosition(0);
        return field;
    }
    case Kind::Box:
        return makeTextBox(client, design, Qt::ScrollBarAlwaysOff);
    case Kind::Note: {
        // The note's text fits without scrolling; a text typed into it may
        // need the scroll bar. Its line breaks, made for a narrower column,
        // are not kept on screen: the text flows in the box's width.
        QTextEdit* note = makeTextBox(client, design, Qt::ScrollBarAsNeeded);
        setFlowing(note);
        return note;
    }
    case Kind::Button:
        return new CaptionButton(text, client);
    case Kind::Picture:
        return new Picture(text, client);
    case Kind::Line:
        break;
    }
    Q_UNREACHABLE();
}

void describe(QWidget* control, const ControlDesign& design, const char* context)
{
    if (design.accessibleName)
        control->setAccessibleName(translated(context, design.accessibleName));
    if (design.accessibleDescription)
        control->setAccessibleDescription(translated(context, design.accessibleDescription));
}

} // namespace

QFont defaultFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8);
    return font;
}

void build(QWidget* client, std::span<const ControlDesign> designs, const char* context)
{
    const int dpi = client->logicalDpiX();
    for (const ControlDesign& design : designs) {
        if (design.kind == Kind::Line) {
            auto* line
                = new LineControl(client, QPoint(twipsToPixels(design.from.x, dpi), twipsToPixels(design.from.y, dpi)),
                    QPoint(twipsToPixels(design.to.x, dpi), twipsToPixels(design.to.y, dpi)));
            line->setObjectName(QString::fromLatin1(design.name));
            describe(line, design, context);
            continue;
        }
        QWidget* control = make(client, design, context);
        control->setObjectName(QString::fromLatin1(design.name));
        control->setGeometry(twipsToPixels(design.left, design.top, design.width, design.height, dpi));
        // A control without a size of its own keeps the window's font, the
        // default font, rather than a copy of it: setting a font on a
        // drop-down list builds its popup list at once.
        if (design.pointSize > 0)
            control->setFont(fontFor(design));
        if (design.style.testFlag(Style::Red)) {
            QPalette palette = control->palette();
            palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
            control->setPalette(palette);
        }
        if (design.style.testFlag(Style::ReadOnly)) {
            if (auto* field = qobject_cast<QLineEdit*>(control))
                field->setReadOnly(true);
            else if (auto* box = qobject_cast<QTextEdit*>(control))
                box->setReadOnly(true);
            // A field or box that only shows is no stop of the Tab key; a
            // click still selects in it, to copy. A note stays a stop: it
            // is read there.
            if (design.kind == Kind::Field || design.kind == Kind::Box)
                control->setFocusPolicy(Qt::ClickFocus);
        }
        if (design.kind == Kind::Field || design.kind == Kind::Box || design.kind == Kind::Note)
            addFocusRing(control);
        if (design.style.testFlag(Style::Flows))
            setFlowing(control);
        if (design.style.testFlag(Style::Flat)) {
            if (auto* box = qobject_cast<QTextEdit*>(control)) {
                box->setFrameShape(QFrame::NoFrame);
                // Without a frame the margin alone keeps the text off the
                // box's edge.
                box->document()->setDocumentMargin(2);
            }
        }
        if (design.style.testFlag(Style::Hidden))
            control->hide();
        if (design.kind == Kind::Label || design.kind == Kind::Button || design.kind == Kind::Box
            || design.kind == Kind::Note)
            setDesignedPointSize(control, control->font().pointSizeF());
        if (design.kind == Kind::Box || design.kind == Kind::Note)
            setText(control, translated(context, design.text));
        else
            fitText(control);
        if (design.kind == Kind::Picture)
            control->lower();
        describe(control, design, context);
    }
}

} // namespace form
