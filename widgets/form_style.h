// The style of the program's windows: the platform's own, except for the
// icon of the button that a menu bar shows when its commands do not fit.
// Every menu bar asks for that icon as it is built, and the platform style
// reads it from image files, which makes Qt load every image-format plugin
// to find out their format; this one is drawn when it is shown, if ever.
#pragma once

#include <QProxyStyle>

class FormStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};
