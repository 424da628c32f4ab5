// A drop-down list with an editable text, as the dive screens use it: the
// text is the list's value, picking an entry (mouse, arrow keys, the wheel
// over the focused list) sets
// the text and emits picked(), and typing emits nothing at all.
#pragma once

#include <QComboBox>

class PickList : public QComboBox
{
    Q_OBJECT

public:
    explicit PickList(QWidget* parent = nullptr);

    // Appends entries at the end without picking any: the text shown stays.
    // All at once, as one insertion into the list's model.
    void appendEntries(const QStringList& entries);

signals:
    void picked();

protected:
    void wheelEvent(QWheelEvent* event) override;
};
