#include "widgets/pick_list.h"

#include "widgets/form_style.h"

#include <QAccessibleWidget>
#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <limits>

namespace {

// Qt's own interface for drop-down lists gives the current text as the name
// on Linux and leaves the name to a label nearby. Several lists here share
// one label, so each list says what it is by its own accessible name, and
// its text is its value.
class AccessiblePickList : public QAccessibleWidget
{
public:
    explicit AccessiblePickList(PickList* list) : QAccessibleWidget(list, QAccessible::ComboBox) { }

    QString text(QAccessible::Text t) const override
    {
        auto* list = static_cast<PickList*>(widget());
        switch (t) {
        case QAccessible::Name:
            return list->accessibleName().isEmpty() ? list->text() : list->accessibleName();
        case QAccessible::Value:
            return list->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* pickListInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("PickList") && object && object->isWidgetType())
        return new AccessiblePickList(static_cast<PickList*>(object));
    return nullptr;
}

} // namespace

PickList::PickList(QWidget* parent, Editing editing) : QComboBox(parent)
{
    // By default QComboBox completes the text case-insensitively and adds new
    // texts as entries. Here typed text must stay exactly as typed and never
    // count as a pick, so those reactions are switched off.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    // The wheel picks only in the list that has the keyboard focus, as an
    // arrow key would: a pointer passing over a list changes nothing, and a
    // wheel step does not give a list the focus either.
    setFocusPolicy(Qt::StrongFocus);

    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(pickListInterface);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);

    connect(this, &QComboBox::activated, this, &PickList::picked);
    // Without its line edit the list keeps the text: a new current entry
    // puts the entry's text there, as it would into the line edit.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!lineEdit())
            m_text = itemText(index);
    });

    if (editing == Editing::Now)
        makeLineEdit();
}

// Editable as setEditable(true) makes it, but without building the popup
// list at once: setEditable() creates it for every list, while here it comes
// when the list first opens.
void PickList::makeLineEdit()
{
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    // A dive site or a typed value is kept whole, however long; Qt would cut
    // it at 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // setLineEdit() gives a line edit without a completer a default one, with
    // the list's entries as its model; setCompleter(nullptr) below takes it
    // away again. One placeholder, lent to each list while it is built, keeps
    // the lists from making a completer each (a completer with its models
    // costs more than the line edit).
    static QPointer<QCompleter> placeholder;
    if (!placeholder)
        placeholder = new QCompleter(QCoreApplication::instance());
    edit->setCompleter(placeholder);
    setLineEdit(edit);
    setCompleter(nullptr);
    // By default Enter or leaving the field after typing an entry's text
    // counts as a pick.
    QObject::disconnect(edit, &QLineEdit::returnPressed, this, nullptr);
    QObject::disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
    connect(edit, &QLineEdit::textEdited, this, &PickList::typed);
    setEditText(m_text);
    edit->setCursorPosition(0);
    m_text.clear();
}

QString PickList::text() const
{
    return lineEdit() ? currentText() : m_text;
}

void PickList::setText(const QString& text)
{
    if (lineEdit()) {
        setEditText(text);
        // A text longer than the list is wide shows its start.
        lineEdit()->setCursorPosition(0);
    } else
        m_text = text;
}

void PickList::setVisible(bool visible)
{
    if (visible && !lineEdit())
        makeLineEdit();
    QComboBox::setVisible(visible);
}

void PickList::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void PickList::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    // The caret alone is hard to find: a ring round the list the keyboard
    // is in, outside its text.
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusRing(painter, rect());
    }
}

void PickList::appendEntries(const QStringList& entries)
{
    if (entries.isEmpty())
        return;
    // The first entries added to an empty list make the first one current,
    // replacing the text, unless the list has a placeholder text; the text a
    // list shows before anything is picked is that. (An editable list draws
    // its line edit, never the placeholder, so nothing changes on screen.)
    if (count() == 0 && currentIndex() < 0 && placeholderText().isEmpty() && !text().isEmpty())
        setPlaceholderText(text());
    const bool wasEmpty = count() == 0;
    const QString shown = text();
    const QSignalBlocker blocker(this);
    addItems(entries);
    if (wasEmpty && currentIndex() >= 0) {
        setCurrentIndex(-1);
        setText(shown);
    }
}
