// Places and sizes of the windows are designed in twips, 1440 to the inch.
#pragma once

#include <QRect>
#include <QtMath>

inline constexpr int kTwipsPerInch = 1440;

// Pixels for a length in twips at a logical resolution of `dpi`.
inline int twipsToPixels(int twips, int dpi)
{
    return qRound(double(twips) * dpi / kTwipsPerInch);
}

// A rectangle given by its left and top edges and its size, in twips. The
// right and bottom edges are converted too, so that neighbouring controls
// never drift apart by rounding.
inline QRect twipsToPixels(int left, int top, int width, int height, int dpi)
{
    const int x = twipsToPixels(left, dpi);
    const int y = twipsToPixels(top, dpi);
    return QRect(x, y, twipsToPixels(left + width, dpi) - x, twipsToPixels(top + height, dpi) - y);
}
