#include "app/about_box.h"

#include <QMessageBox>

void showAboutBox(QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Dyktabell VELKOR"),
        QStringLiteral("Skapat av: Kvimsel.   ") + QString::fromLatin1(kContactAddress), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
