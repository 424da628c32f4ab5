#include "widgets/no_settings.h"

#include <QSettings>

void keepNoQtSettings()
{
    // Below /dev/null no folder can ever be made: nothing is read or written.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
