/*
 * Answers questions about paths with direct POSIX calls, the paths first encoded by Qt to the
 * bytes the system takes. A call that fails gives no cause: it turns into an ordinary answer such
 * as Missing, false or empty text. The functions share no state, so they can be called in any
 * order.
 */
#include "SystemFiles.h"

#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdint>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// With followLink the answer is never Link: a link gives its target's kind, and a dangling one
// Missing, as does any other failure of the call.
FileKind KindAt(const QString &path, bool followLink)
{
    struct stat status;
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return FileKind::Missing;
    if (S_ISREG(status.st_mode))
        return FileKind::Regular;
    if (S_ISLNK(status.st_mode))
        return FileKind::Link;
    if (S_ISDIR(status.st_mode))
        return FileKind::Folder;
    if (S_ISFIFO(status.st_mode))
        return FileKind::Pipe;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return FileKind::Device;
    if (S_ISSOCK(status.st_mode))
        return FileKind::Socket;
    return FileKind::Other;
}

bool MayRead(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), R_OK) == 0;
}

bool MayWriteIn(const QString &folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// Hard links to one file give the same text too, as they share device and inode.
QString FileIdentity(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
}

// Only whole 2 MiB pages inside the range are advised, so the start rounds up and the end down: 6
// MiB from address 3 MiB gives 4 to 8 MiB, and a short range may give none.
void AdviseHugePages(const void *begin, qsizetype size)
{
    constexpr uintptr_t hugePage = uintptr_t(2) << 20;
    const uintptr_t first = (uintptr_t(begin) + hugePage - 1) & ~(hugePage - 1);
    const uintptr_t last = (uintptr_t(begin) + uintptr_t(size)) & ~(hugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}

// A relative XDG_DATA_HOME is no data folder (the XDG rule says to ignore it): it would name
// another folder each time a load changes the current one. This Qt takes it as it is.
QString ProgramDataFolder()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/pelmartest");
}
