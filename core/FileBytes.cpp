#include "FileBytes.h"

#include "Exceptions.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

AnsiString ReadFileBytes(const QString &path)
{
    // Only a regular file is read: opening a FIFO would wait for a writer, and a device or a
    // directory never ends. Opened without waiting, then looked at through the open handle,
    // so nothing can swap the file between the look and the read.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    if (handle < 0)
        throw EFOpenError(path);
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        throw EFOpenError(path);
    }
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw EFOpenError(path);
    }
    AnsiString bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(path);
    return bytes;
}

void WriteFileBytes(const QString &path, const AnsiString &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(path);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw EFCreateError(path);
    }
    if (!file.commit())
        throw EFCreateError(path);
}
