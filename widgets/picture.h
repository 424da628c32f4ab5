// An SVG picture, drawn on screen from an image rendered once for each size
// and scale: the windows are painted whole each time they are shown, and the
// second-dive screen, built anew each time, shows the same flags again.
// Painted anywhere else (a print, a recording) it is drawn as vectors.
#pragma once

#include <QSvgWidget>

class Picture : public QSvgWidget
{
public:
    Picture(const QString& file, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_file;
};
