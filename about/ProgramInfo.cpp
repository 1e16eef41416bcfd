#include "ProgramInfo.h"

#include "DataFiles.h"

#include <QApplication>
#include <QPixmap>

namespace ProgramInfo {

QIcon MainIcon()
{
    InitPlatformResources();
    QIcon icon;
    for (const int size : {32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/images/mainicon-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap MainIconPicture()
{
    InitPlatformResources();
    return QPixmap(QStringLiteral(":/images/mainicon-32.png"));
}

void DescribeApplication()
{
    QApplication::setOrganizationName(CompanyName());
    QApplication::setApplicationName(ProductName());
    QApplication::setApplicationVersion(ProductVersion());
    // Ties the windows to the installed desktop entry, whose icon the desktop then shows. The
    // windows' own icon is given once the main window is up: decoding it brings in Qt's image
    // plugins, which the first sight of the window need not wait for.
    QApplication::setDesktopFileName(QStringLiteral(PELMAR_APP_ID));
}

} // namespace ProgramInfo
