#include "SystemFiles.h"

#include "FileBytes.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>

#include <windows.h>

#include <io.h>

namespace {
LPCWSTR Native(const QString &path)
{
    return reinterpret_cast<LPCWSTR>(path.utf16());
}

// Opened for its facts alone: no right to read or write is asked for, and a folder opens too.
HANDLE OpenForFacts(const QString &path, bool followLink)
{
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return CreateFileW(Native(QDir::toNativeSeparators(path)), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, flags,
                       nullptr);
}
} // namespace

FileKind KindAt(const QString &path, bool followLink)
{
    const DWORD attributes = GetFileAttributesW(Native(QDir::toNativeSeparators(path)));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileKind::Missing;
    if (!followLink && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return FileKind::Link;
    const HANDLE handle = OpenForFacts(path, followLink);
    if (handle == INVALID_HANDLE_VALUE)
        return followLink && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::Missing
                                                                         : FileKind::Other;
    const DWORD type = GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION information;
    const bool folder = GetFileInformationByHandle(handle, &information) &&
                        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(handle);
    if (folder)
        return FileKind::Folder;
    switch (type) {
    case FILE_TYPE_DISK:
        return FileKind::Regular;
    case FILE_TYPE_PIPE:
        return FileKind::Pipe;
    case FILE_TYPE_CHAR:
        return FileKind::Device;
    default:
        return FileKind::Other;
    }
}

bool MayRead(const QString &path)
{
    return _waccess(Native(QDir::toNativeSeparators(path)), 4) == 0;
}

bool MayWriteIn(const QString &folder)
{
    // A folder's read-only mark says nothing about who may add files to it (Program Files):
    // making one is the only sure test. It goes as it is closed.
    const QString probe =
        QDir(folder).filePath(QStringLiteral(".pelmar-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    const HANDLE handle =
        CreateFileW(Native(QDir::toNativeSeparators(probe)), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

QString FileIdentity(const QString &path)
{
    const HANDLE handle = OpenForFacts(path, true);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!known)
        return {};
    return QStringLiteral("%1:%2")
        .arg(information.dwVolumeSerialNumber)
        .arg(quint64(information.nFileIndexHigh) << 32 | information.nFileIndexLow);
}

// Large pages on Windows need a right that learners' accounts do not have.
void AdviseHugePages(const void *, qsizetype)
{}

QString ProgramDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
