// An SVG picture. On screen it is drawn from an image: the one made at build
// time for its size and scale, or else one rendered from the vectors once
// for each size and scale (the windows are painted whole each time they are
// shown, and the second-dive screen, built anew each time, shows the same
// flags again). Painted anywhere else (a print, a recording) it is drawn as
// vectors. The SVG is parsed only when something needs the vectors.
#pragma once

#include <QWidget>

#include <memory>

class QSvgRenderer;

class Picture : public QWidget
{
public:
    Picture(const QString& file, QWidget* parent);
    ~Picture() override;

    // The picture's vectors, parsed on first use.
    QSvgRenderer* renderer() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_file;
    mutable std::unique_ptr<QSvgRenderer> m_renderer;
};
