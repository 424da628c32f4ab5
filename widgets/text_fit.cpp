#include "widgets/text_fit.h"

#include "widgets/caption_button.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <limits>

namespace form {

namespace {

constexpr const char* kDesignedPointSize = "designedPointSize";
constexpr qreal kSmallestPointSize = 5;
constexpr qreal kPointSizeStep = 0.25;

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

} // namespace

void setDesignedPointSize(QWidget* control, qreal size)
{
    control->setProperty(kDesignedPointSize, size);
}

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

} // namespace form
