#include "screens/program_icon.h"

#include "widgets/ready_made.h"

#include <QCoreApplication>

QIcon programIcon()
{
    static QIcon* icon = nullptr;
    if (!icon) {
        icon = new QIcon(form::svgIcon(QStringLiteral(":/icon.svg")));
        // Gone with the application, before the libraries it uses.
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}
