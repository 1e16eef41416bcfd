/*
 * Rounded font size conversions and the default face: 10 points make 13 pixels.
 */
#include "Graphics.h"

#include <cmath>

int PointsToPixels(int points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

int PixelsToPoints(int pixels)
{
    return int(std::lround(pixels * 72.0 / 96.0));
}

QString DefaultFontFace()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}
