/*
 * Shows a modal About box, built on the stack, with a translated title, the maker's line followed
 * by the contact address, and one OK button.
 */
#include "app/about_box.h"

#include <QCoreApplication>
#include <QMessageBox>

void showAboutBox(QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("AboutBox", "Dyktabell VELKOR"),
        QCoreApplication::translate("AboutBox", "Skapat av: Kvimsel.   ") + QString::fromLatin1(kContactAddress),
        QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("AboutBox"));
    // The text is shown exactly as written; any markup characters in it are not read as rich text.
    box.setTextFormat(Qt::PlainText);
    // Blocks until the OK button or a close ends the box's own event loop.
    box.exec();
}
