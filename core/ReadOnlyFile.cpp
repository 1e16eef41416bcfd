/*
 * Opens a path once, notes whether it is a regular file and how large, then reads on from there.
 */
#include "ReadOnlyFile.h"

#include "Descriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyFile::ReadOnlyFile(const QString &path)
{
    // Non-blocking, so that opening a pipe with no writer cannot wait.
    m_handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status;
    // Asks the open handle, not the path, so a file renamed into its place meanwhile cannot be
    // described instead.
    if (m_handle >= 0 && ::fstat(int(m_handle), &status) == 0 && S_ISREG(status.st_mode)) {
        m_regular = true;
        m_size = status.st_size;
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    const Descriptor closed{int(m_handle)};
}

qsizetype ReadOnlyFile::Read(char *into, qsizetype room)
{
    for (;;) {
        const ssize_t got = ::read(int(m_handle), into, size_t(room));
        // A signal that came before any byte is no failure: read again.
        if (got >= 0 || errno != EINTR)
            return qsizetype(got);
    }
}
