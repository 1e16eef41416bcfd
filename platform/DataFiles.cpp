#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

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

namespace {

// The build writes this beside the programs it makes in the build tree; an installed copy has
// none, so it can never reach back into the source tree.
const QString kBuildTreeMarker = QStringLiteral("pelmar-build-tree.ini");

// The folder named by `key` in the marker beside the executable, or nothing outside the build
// tree.
std::optional<QString> buildTreeFolder(const QString &key)
{
    if (!QCoreApplication::instance())
        return std::nullopt;
    const QString marker = QDir(QCoreApplication::applicationDirPath()).filePath(kBuildTreeMarker);
    if (!isFile(marker))
        return std::nullopt;
    const QSettings settings(marker, QSettings::IniFormat);
    const QString folder = settings.value(QStringLiteral("folders/") + key).toString();
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

// share/pelmartest as installed beside bin/, whatever the prefix.
std::optional<QString> installedDataFolder()
{
    if (!QCoreApplication::instance())
        return std::nullopt;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(PELMAR_DATA_FROM_BIN));
}

} // namespace

QStringList DataFolders()
{
    if (folderOverride())
        return *folderOverride();
    if (const auto source = buildTreeFolder(QStringLiteral("data")))
        return {*source};
    if (const auto installed = installedDataFolder())
        return {*installed};
    return {};
}

QString SamplesFolder()
{
    if (const auto source = buildTreeFolder(QStringLiteral("samples")))
        return *source;
    if (const auto installed = installedDataFolder())
        return *installed + QStringLiteral("/samples");
    return {};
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
