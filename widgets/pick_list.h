// A drop-down list with an editable text, as the dive screens use it: the
// text is the list's value, picking an entry (mouse, arrow keys, the wheel
// over the focused list) sets the text and emits picked(), and typing is
// never a pick: it emits typed() with each change the diver makes.
//
// A list made to be hidden at first gets its line edit only when it is first
// shown; until then it keeps its text itself. Read and write the text with
// text() and setText(), which work either way.
#pragma once

#include <QComboBox>

class PickList : public QComboBox
{
    Q_OBJECT

public:
    enum class Editing {
        Now, // the line edit is made with the list
        WhenShown, // the list starts hidden; the line edit comes when it is first shown
    };

    explicit PickList(QWidget* parent = nullptr, Editing editing = Editing::Now);

    // The list's value: the text in its line edit, or kept for it.
    QString text() const;
    void setText(const QString& text);

    // Appends entries at the end without picking any: the text shown stays.
    // All at once, as one insertion into the list's model.
    void appendEntries(const QStringList& entries);

    void setVisible(bool visible) override;

signals:
    void picked();
    // The diver changed the text by hand: typed, pasted or deleted.
    void typed();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void makeLineEdit();

    QString m_text; // the text until the line edit exists
};
