#pragma once
// The program's version record and icon: the one place the windows and the application's
// metadata take them from. The file version is the build's (PELMAR_VERSION); the product
// version is its first two parts.

#include <QByteArray>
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
// The application's title, as the message boxes and the help window name the program.
inline QByteArray ApplicationTitle()
{
    return "PelmarTEST " + ProductVersion().toLatin1();
}
inline QString CompanyName()
{
    return QStringLiteral("Torvik");
}

// The name, version, maker and icon that the desktop shows for the running program.
void DescribeApplication();

// The main icon in every size drawn for it.
QIcon MainIcon();
// The 32 x 32 picture the about box shows.
QPixmap MainIconPicture();

} // namespace ProgramInfo
