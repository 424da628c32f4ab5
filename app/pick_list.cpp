#include "app/pick_list.h"

#include <QLineEdit>
#include <QSignalBlocker>

PickList::PickList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // By default QComboBox treats Enter or leaving the field after typing an
    // entry's text as a pick, completes the text case-insensitively and adds
    // new texts as entries. Here typed text must stay exactly as typed and
    // never count as a pick, so those reactions are switched off.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    setMaxVisibleItems(12);

    connect(this, &QComboBox::activated, this, &PickList::picked);
}

void PickList::appendEntry(const QString& entry)
{
    // The first entry added to an empty list becomes current and replaces
    // the text; undo that so the list keeps showing its text unpicked.
    const bool wasEmpty = count() == 0;
    const QString shown = currentText();
    const QSignalBlocker blocker(this);
    addItem(entry);
    if (wasEmpty) {
        setCurrentIndex(-1);
        setEditText(shown);
    }
}
