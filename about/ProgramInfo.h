#pragma once
// The program's version record and icon, for the windows and the application object (which
// carries the company and the file version itself). The file version is the build's
// (PELMAR_VERSION); the product version is its first two parts.

#include <QIcon>
#include <QString>

namespace ProgramInfo {

inline QString FileVersion()
{
    return QStringLiteral(PELMAR_VERSION);
}
inline QString ProductVersion()
{
    return FileVersion().section(QLatin1Char('.'), 0, 1);
}
inline QString ProductName()
{
    return QStringLiteral("PelmarＴＥＳＴ");
}

// The main icon in every size drawn for it.
QIcon MainIcon();
// The 32 x 32 picture the about box shows.
QPixmap MainIconPicture();

} // namespace ProgramInfo
