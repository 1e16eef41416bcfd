#include "FileBytes.h"

#include "Exceptions.h"
#include "ReadOnlyFile.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>

AnsiString ReadFileBytes(const QString &path, const std::atomic<bool> *cancelled, qsizetype limit)
{
    // A part read between looks at the flag: about a tenth of a second from the page cache.
    constexpr size_t kPart = size_t(64) << 20;
    if (path.isEmpty())
        throw EFOpenError(path);
    ReadOnlyFile file(path);
    if (!file.IsRegular() || file.Size() > limit)
        throw EFOpenError(path);

    AnsiString bytes(qsizetype(file.Size()), Qt::Uninitialized);
    AdviseHugePages(bytes.constData(), bytes.size());
    auto readSome = [&](char *into, size_t room) {
        const qsizetype got = file.Read(into, qsizetype(room));
        if (got < 0)
            throw EFOpenError(path);
        return got;
    };
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        if (cancelled && *cancelled)
            return bytes.left(filled);
        const size_t room = size_t(bytes.size() - filled);
        const qsizetype got = readSome(bytes.data() + filled, cancelled ? std::min(room, kPart) : room);
        if (got == 0)
            break; // cut short while being read
        filled += got;
    }
    // A file that tells no size (as under /proc) or grew meanwhile is read on to its end.
    if (filled == bytes.size()) {
        char more[4096];
        while (const qsizetype got = readSome(more, sizeof more)) {
            if (got > limit - filled)
                throw EFOpenError(path);
            bytes.append(more, got);
            filled += got;
        }
    }
    bytes.truncate(filled);
    return bytes;
}

namespace {
// The reason of the last failed call, read before anything else can change errno; Qt's own
// error kind where errno says nothing.
int FailureReason(const QSaveFile &file)
{
    if (errno != 0)
        return errno;
    return file.error() == QFileDevice::ResourceError ? ENOSPC : EIO;
}
} // namespace

void WriteFileBytes(const QString &path, const AnsiString &bytes)
{
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so that every byte reaches the file before commit() and a failure is seen
    // here with its reason: Qt 6.4 commits a buffered write whose flush failed (QTBUG-75077),
    // leaving an empty file in the old one's place and reporting success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError(path, FailureReason(file));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int reason = FailureReason(file);
        file.cancelWriting();
        throw EFCreateError(path, reason);
    }
    errno = 0;
    if (!file.commit())
        throw EFCreateError(path, FailureReason(file));
}
