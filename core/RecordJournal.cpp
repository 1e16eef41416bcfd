#include "RecordJournal.h"

#include "Descriptor.h"
#include "Exceptions.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool WriteAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// True when the file holds bytes and the last ends no line (a lone CR does, as in any text read).
bool EndsInsideLine(int fd, off_t size)
{
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n' && last != '\r';
}

// A new file's name is on the disk only once its folder is.
bool SyncFolder(const QString &path)
{
    const Descriptor folder{::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return folder.fd >= 0 && ::fsync(folder.fd) == 0;
}

// Held from the look at the last byte to the end of the write: another writer's line (a second
// window on the same record) can neither land inside this one nor be taken for a cut line.
struct AppendLock
{
    int fd;
    explicit AppendLock(int fd) : fd(fd)
    {
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~AppendLock() { ::flock(fd, LOCK_UN); }
};
} // namespace

void AppendRecordLine(const QString &path, const AnsiString &line)
{
    const QByteArray name = QFile::encodeName(path);
    const bool existed = ::access(name.constData(), F_OK) == 0;
    // Non-blocking, so that a pipe in the file's place cannot hold the program.
    const Descriptor file{
        ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644)};
    struct stat status;
    if (file.fd < 0)
        throw EFCreateError(path, errno);
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw EFCreateError(path, EINVAL);
    const AppendLock lock(file.fd);
    if (::fstat(file.fd, &status) != 0)
        throw EFCreateError(path, errno);
    AnsiString bytes = EndsInsideLine(file.fd, status.st_size) ? AnsiString("\r\n") : AnsiString();
    bytes += line + "\r\n";
    if (!WriteAll(file.fd, bytes.constData(), bytes.size()) || ::fsync(file.fd) != 0) {
        const int error = errno;
        // A full disk takes part of the line: the record ends on its last whole line again.
        if (::ftruncate(file.fd, status.st_size) == 0)
            ::fsync(file.fd);
        throw EFCreateError(path, error);
    }
    if (!existed && !SyncFolder(path))
        throw EFCreateError(path, errno);
}
