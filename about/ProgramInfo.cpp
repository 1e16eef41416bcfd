#include "ProgramInfo.h"

#include "DataFiles.h"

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

} // namespace ProgramInfo
