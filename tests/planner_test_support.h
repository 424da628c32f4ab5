// Small helpers shared by the GUI tests: they find controls by objectName and
// drive them the way a user does.
#pragma once

#include "widgets/form_builder.h"
#include "widgets/pick_list.h"
#include "app/window_set.h"
#include "sheet/plan_sheet.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace support {

inline QWidget* find(QWidget& window, const QString& name)
{
    return window.findChild<QWidget*>(name);
}

inline QString textOf(QWidget& window, const QString& name)
{
    QWidget* w = find(window, name);
    return w ? form::text(w) : QStringLiteral("<no control %1>").arg(name);
}

inline bool shown(QWidget& window, const QString& name)
{
    QWidget* w = find(window, name);
    return w && form::isShown(w);
}

// The names of the controls among `names` that are set visible.
inline QStringList shownOf(QWidget& window, const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        if (shown(window, name))
            result << name;
    return result;
}

inline QStringList numbered(const QString& prefix, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << prefix + QString::number(i);
    return names;
}

// Picks `entry` in a visible list as the popup does: the entry becomes
// current and the list reports it as activated. Fails when the list is
// hidden or has no such entry, since a user could not pick it either.
[[nodiscard]] inline bool pick(QWidget& window, const QString& listName, const QString& entry)
{
    auto* list = window.findChild<PickList*>(listName);
    if (!list || !form::isShown(list))
        return false;
    const int index = list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    emit list->activated(index);
    return true;
}

[[nodiscard]] inline bool click(QWidget& window, const QString& buttonName)
{
    auto* button = window.findChild<QPushButton*>(buttonName);
    if (!button || !form::isShown(button))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Replaces the text of a field or list by typing, as a user would.
inline void type(QWidget& window, const QString& name, const QString& text)
{
    QWidget* w = find(window, name);
    QVERIFY2(w, qPrintable(name));
    if (auto* list = qobject_cast<QComboBox*>(w))
        w = list->lineEdit();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(w, Qt::Key_Return);
        for (QChar ch : lines[i]) {
            // QTest maps only ASCII to keys; other letters come as text.
            if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f)
                QTest::keyClick(w, char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// Replaces the text of a field or list with text from an input method, the
// way any Unicode (emoji, other scripts, long pasted text) arrives.
inline void commit(QWidget* w, const QString& text)
{
    if (auto* list = qobject_cast<QComboBox*>(w))
        w = list->lineEdit();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    if (text.isEmpty())
        return;
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(w, &event);
}

inline QString sheet(WindowSet& windows, PlanSheet::Field field)
{
    return windows.isLoaded(Window::PlanSheet) ? windows.planSheet().field(field) : QStringLiteral("<not loaded>");
}

// Lets windows that were unloaded be deleted.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace support
