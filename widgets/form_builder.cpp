#include "widgets/form_builder.h"

#include "widgets/caption_button.h"
#include "widgets/form_style.h"
#include "widgets/line_control.h"
#include "widgets/pick_list.h"
#include "widgets/picture.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <limits>

namespace form {

namespace {

// A dive site or a typed value is kept whole, however long; Qt would cut it
// at 32767 characters.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

// The ring over a text field or box while it has the keyboard focus, as the
// buttons and lists wear it: a read-only box shows no cursor, and the
// platform's frame of a field says little.
class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget* control) : QWidget(control), m_control(control)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(m_control->rect());
            raise();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(m_control->rect());
            break;
        default:
            break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFocusRing(painter, rect());
    }

private:
    QWidget* m_control;
};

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

// A frameless box holds its text with no room to spare: its lines step at
// the font's line spacing, where a text document would add a pixel or so
// to each line and push the last one out of sight.
void stepLinesAtLineSpacing(QTextEdit* box)
{
    QTextBlockFormat step;
    step.setLineHeight(QFontMetrics(box->font()).lineSpacing(), QTextBlockFormat::FixedHeight);
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(step);
}

// The largest size a control's font is drawn at: its designed size. A text
// too big for its control is drawn smaller, down to the smallest size that
// still reads, never squeezed or cut.
constexpr const char* kDesignedPointSize = "designedPointSize";
constexpr qreal kSmallestPointSize = 5;
constexpr qreal kPointSizeStep = 0.25;

// A note shows its text flowing and keeps the text as it was written, line
// breaks and all, until someone types into it.
constexpr const char* kFlows = "flows";
constexpr const char* kWrittenText = "writtenText";

QString flowing(const QString& text)
{
    // Each line break, with the blanks around it, becomes one blank.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.join(QLatin1Char(' '));
}

// Whether `text` in `font`, wrapped at word boundaries, lies inside `room`.
bool wrapsInside(const QString& text, const QFont& font, const QSize& room)
{
    const QRectF laidOut = QFontMetricsF(font).boundingRect(
        QRectF(0, 0, room.width(), std::numeric_limits<int>::max()), Qt::AlignLeft | Qt::TextWordWrap, text);
    return laidOut.width() <= room.width() && laidOut.height() <= room.height();
}

// The room a caption has: a label's contents, a button's face inside its
// margin.
QSize captionRoom(const QWidget* control)
{
    if (dynamic_cast<const CaptionButton*>(control))
        return control->rect().adjusted(CaptionButton::kMargin, CaptionButton::kMargin, -CaptionButton::kMargin,
                                  -CaptionButton::kMargin)
            .size();
    return control->contentsRect().size();
}

// The room a text box gives its text: inside its frame, as the style draws
// the frame once the box is shown.
QSize textRoom(const QTextEdit* box)
{
    const int frame = box->frameShape() == QFrame::NoFrame
        ? 0
        : box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return box->rect().adjusted(frame, frame, -frame, -frame).size();
}

bool textFitsAt(QWidget* control, const QFont& font)
{
    if (auto* box = qobject_cast<QTextEdit*>(control)) {
        // Laid out apart from the box, which keeps its own layout.
        QTextDocument document;
        document.setDefaultTextOption(box->document()->defaultTextOption());
        document.setDocumentMargin(box->document()->documentMargin());
        document.setDefaultFont(font);
        document.setPlainText(box->toPlainText());
        const QSize room = textRoom(box);
        document.setTextWidth(room.width());
        return document.idealWidth() <= room.width() && document.size().height() <= room.height();
    }
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(control))
        caption = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        caption = button->text();
    return wrapsInside(caption, font, captionRoom(control));
}

void fitText(QWidget* control);

// A control that is hidden is fitted when it is first shown again: measuring
// a text at several sizes loads a typeface at each, which start-up need not
// pay for the notes and lists of depths nobody has picked.
constexpr const char* kFitPending = "fitPending";

class FitWhenShown : public QObject
{
public:
    static void watch(QWidget* control)
    {
        static FitWhenShown* const instance = new FitWhenShown(QCoreApplication::instance());
        if (!control->property(kFitPending).toBool()) {
            control->setProperty(kFitPending, true);
            control->installEventFilter(instance);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* control = static_cast<QWidget*>(watched);
            control->removeEventFilter(this);
            control->setProperty(kFitPending, false);
            fitText(control);
        }
        return false;
    }

private:
    using QObject::QObject;
};

// The largest size, down from `font`'s own, at which the control's whole
// text lies inside it.
qreal measureFit(QWidget* control, QFont font)
{
    qreal size = font.pointSizeF();
    if (!textFitsAt(control, font)) {
        // A text that does not fit even at the smallest size is not laid
        // out at every size between: a long text pasted in would hold the
        // screen for as long as that takes.
        QFont smallest = font;
        smallest.setPointSizeF(kSmallestPointSize);
        if (!textFitsAt(control, smallest)) {
            size = kSmallestPointSize;
            font = smallest;
        }
        while (size > kSmallestPointSize && !textFitsAt(control, font)) {
            size -= kPointSizeStep;
            font.setPointSizeF(size);
        }
    }
    return size;
}

// All that measureFit() depends on: the kind of control, its text, the room
// it gives the text, how a box lays the text out, and the font.
QString fitKey(QWidget* control, const QFont& designed)
{
    QString text;
    QSize room;
    QString layout;
    if (auto* box = qobject_cast<QTextEdit*>(control)) {
        text = box->toPlainText();
        room = textRoom(box);
        const QTextOption option = box->document()->defaultTextOption();
        for (const qreal value : {qreal(option.alignment()), qreal(option.wrapMode()), qreal(option.flags()),
                 qreal(option.textDirection()), option.tabStopDistance(), box->document()->documentMargin()})
            layout += QString::number(value) + QLatin1Char(' ');
    } else {
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        room = captionRoom(control);
    }
    const QChar separator(0x1f);
    return QLatin1String(control->metaObject()->className()) + separator + designed.key() + separator
        + QString::number(room.width()) + QLatin1Char('x') + QString::number(room.height()) + separator + layout
        + separator + text;
}

// measureFit(), remembered: each new second-dive screen fits the same
// texts into the same controls again, and measuring lays each text out at
// several sizes. A diver's typing makes new texts; what is kept stays small.
qreal fittingSize(QWidget* control, const QFont& designed)
{
    static QHash<QString, qreal> fitted;
    constexpr qsizetype kFitsKept = 128;
    const QString key = fitKey(control, designed);
    if (const auto found = fitted.constFind(key); found != fitted.cend())
        return *found;
    if (fitted.size() >= kFitsKept)
        fitted.clear();
    const qreal size = measureFit(control, designed);
    fitted.insert(key, size);
    return size;
}

// Gives the control the largest size of its font, up to the designed one,
// at which its whole text lies inside it.
void fitText(QWidget* control)
{
    const QVariant designed = control->property(kDesignedPointSize);
    if (!designed.isValid())
        return;
    if (control->isHidden()) {
        FitWhenShown::watch(control);
        return;
    }
    QFont font = control->font();
    font.setPointSizeF(designed.toReal());
    const qreal size = fittingSize(control, font);
    font.setPointSizeF(size);
    auto* box = qobject_cast<QTextEdit*>(control);
    // A scroll bar shown for the text at its former size would keep the
    // width it takes from the text: laid out again without it first.
    const bool barAsNeeded = box && box->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (barAsNeeded)
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (control->font().pointSizeF() != size)
        control->setFont(font);
    if (barAsNeeded)
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A frameless box steps its lines at its font's line spacing, the one
    // it has now.
    if (box && box->frameShape() == QFrame::NoFrame)
        stepLinesAtLineSpacing(box);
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
        note->setProperty(kFlows, true);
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
            new FocusRing(control);
        if (design.style.testFlag(Style::Flows))
            control->setProperty(kFlows, true);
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
            control->setProperty(kDesignedPointSize, control->font().pointSizeF());
        if (design.kind == Kind::Box || design.kind == Kind::Note)
            setText(control, translated(context, design.text));
        else
            fitText(control);
        if (design.kind == Kind::Picture)
            control->lower();
        describe(control, design, context);
    }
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
