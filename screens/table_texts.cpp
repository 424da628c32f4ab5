/*
 * Looks up a table text for display under the "TableTexts" translation context.
 */
#include "screens/table_texts.h"

#include <QCoreApplication>

QString tableText(std::string_view text)
{
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    // The text is copied into a QByteArray first because a string_view need not end in a NUL, and
    // translate takes a NUL-terminated C string.
    return QCoreApplication::translate("TableTexts", bytes.constData());
}
