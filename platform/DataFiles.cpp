#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <mutex>

// rcc's registration function has to be declared at global scope.
static void initResourcesOnce()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

std::optional<QStringList> &folderOverride()
{
    static std::optional<QStringList> folders;
    return folders;
}

bool isFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace

void InitPlatformResources()
{
    static std::once_flag once;
    std::call_once(once, initResourcesOnce);
}

// Programs that link this file get the resources at start-up, before any window asks for its icon.
static const bool resourcesRegistered = (InitPlatformResources(), true);

QStringList DataFolders()
{
    if (folderOverride())
        return *folderOverride();

    QStringList folders{QStringLiteral(PELMAR_DATA_DIR)};
    // A relocated install (another prefix than the one built for) keeps its data beside bin/.
    if (QCoreApplication::instance()) {
        const QString besideExe =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pelmartest"));
        if (!folders.contains(besideExe))
            folders << besideExe;
    }
    folders << QStringLiteral(PELMAR_SOURCE_DATA_DIR);
    return folders;
}

void SetDataFolders(std::optional<QStringList> folders)
{
    folderOverride() = std::move(folders);
}

QString FindDataFile(const QString &bareName)
{
    InitPlatformResources();
    if (bareName.isEmpty())
        return {};

    const QString inCurrent = QDir::current().absoluteFilePath(bareName);
    if (isFile(inCurrent))
        return inCurrent;

    // Only bare names go on to the data folders: a path that is not there is not there.
    if (bareName.contains(QLatin1Char('/')))
        return {};

    for (const QString &folder : DataFolders()) {
        const QString path = QDir(folder).absoluteFilePath(bareName);
        if (isFile(path))
            return path;
    }

    const QString builtIn = QStringLiteral(":/data/") + bareName;
    if (isFile(builtIn))
        return builtIn;
    return {};
}
