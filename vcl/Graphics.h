#pragma once
// Colours by their library names, and a font as the library carries it: face, size and
// style together with its colour.

#include <QColor>
#include <QFont>

inline const QColor clBlack{0, 0, 0};
inline const QColor clNavy{0, 0, 128};
inline const QColor clGreen{0, 128, 0};
inline const QColor clTeal{0, 128, 128};
inline const QColor clPurple{128, 0, 128};
inline const QColor clRed{255, 0, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clYellow{255, 255, 0};
inline const QColor clAqua{0, 255, 255};

struct TFont
{
    QFont font;
    QColor color;
    bool operator==(const TFont &) const = default;
};

// Sizes are given in points at 96 pixels per inch: s points are s * 96 / 72 pixels.
int PointsToPixels(int points);
int PixelsToPoints(int pixels);

// The face every form asks for; see TApplication for its substitutes.
QString DefaultFontFace();
