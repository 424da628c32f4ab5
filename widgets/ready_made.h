// SVG pictures and icons with images made at build time: the build renders
// each SVG resource ":/name.svg" at the sizes the screens show it, to
// ":/ready-made/name-<width>x<height>.png". Showing one of those needs
// neither the SVG library nor an image-format plugin; any other size, and
// anything that is not a screen (a print), is drawn from the vectors.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace form {

// The image made at build time from `svgFile` at `pixels`; null if none was.
QPixmap readyMadePixmap(const QString& svgFile, QSize pixels);

// An icon of `svgFile`: the ready-made sizes are its sizes; others are
// rendered from the vectors when asked for.
QIcon svgIcon(const QString& svgFile);

} // namespace form
