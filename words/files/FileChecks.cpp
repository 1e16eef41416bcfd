/*
 * Decides whether the paths given by the user may be read or written, and writes a group of files
 * so that a failure to create one puts the earlier ones back. The checks throw a Refusal whose
 * text is ready to show, and return quietly when all is well. They rest on what the file system
 * reports at the time of the call, so they belong just before the reading or writing they guard.
 */
#include "FileChecks.h"

#include "Exceptions.h"
#include "FileBytes.h"
#include "SystemFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <optional>

namespace {
// What stands at a path, a link followed or not: empty for a regular file or for nothing.
QString KindOf(const QString &path, bool followLink)
{
    // Nothing at the path counts as acceptable, so that a new output name passes; a caller that
    // needs the file to be there asks Exists as well.
    switch (KindAt(path, followLink)) {
    case FileKind::Missing:
    case FileKind::Regular:
        return {};
    case FileKind::Link:
        return QCoreApplication::translate("pelmar-words", "a symbolic link");
    case FileKind::Folder:
        return QCoreApplication::translate("pelmar-words", "a folder");
    case FileKind::Pipe:
        return QCoreApplication::translate("pelmar-words", "a named pipe");
    case FileKind::Device:
        return QCoreApplication::translate("pelmar-words", "a device");
    case FileKind::Socket:
        return QCoreApplication::translate("pelmar-words", "a socket");
    case FileKind::Other:
        // Leaves the switch for the general text below. With no default label, a compiler can warn
        // when FileKind gains a value.
        break;
    }
    return QCoreApplication::translate("pelmar-words", "not a regular file");
}

bool Exists(const QString &path, bool followLink)
{
    return KindAt(path, followLink) != FileKind::Missing;
}
} // namespace

QString Unreadable(const QString &path)
{
    // Two looks tell the cases apart: a broken link is missing when followed but present when not,
    // and a wrong name is missing both ways.
    if (!Exists(path, true))
        return Exists(path, false)
                   ? QCoreApplication::translate("pelmar-words", "a link to a file that is not there")
                   : QCoreApplication::translate("pelmar-words", "not found");
    // The link is followed, so one to a regular file passes and one to a folder is reported as a
    // folder.
    if (const QString kind = KindOf(path, true); !kind.isEmpty())
        return kind;
    if (!MayRead(path))
        return QCoreApplication::translate("pelmar-words", "no right to read it");
    return {};
}

namespace {
// One file whatever the path: its device and inode; a new file's, its folder's and its name.
QString Identity(const QString &path)
{
    // Empty when the file has no identity to give, as with an output still to be created. The
    // folder's identity and the name then stand in, so that new.dat and ./new.dat compare equal;
    // the absolute path is the last resort.
    if (const QString identity = FileIdentity(path); !identity.isEmpty())
        return identity;
    const QFileInfo file(path);
    if (const QString folder = FileIdentity(file.absolutePath()); !folder.isEmpty())
        return folder + QLatin1Char('/') + file.fileName();
    return file.absoluteFilePath();
}
} // namespace

bool SameFile(const QString &a, const QString &b)
{
    return Identity(a) == Identity(b);
}

// Never anything but a regular file: a link would be written through, a pipe or device replaced.
void CheckOutput(const QString &output, const QStringList &inputs, bool force)
{
    if (output.isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words", "name the file to write with -o")};
    // The link is not followed here, so a link is refused even when it leads to a regular file.
    if (const QString kind = KindOf(output, false); !kind.isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words",
                                                  "%1 is %2; -o writes only a regular file or a new name")
                          .arg(output, kind)};
    // Stands apart from force, so even --force cannot replace a file that is being read.
    for (const QString &input : inputs)
        if (SameFile(output, input))
            throw Refusal{
                QCoreApplication::translate("pelmar-words", "%1 is an input; choose another file for -o")
                    .arg(output)};
    // A bare file name resolves to the current folder, which is then the one tested.
    const QFileInfo target(output);
    if (!target.absoluteDir().exists())
        throw Refusal{QCoreApplication::translate(
                          "pelmar-words", "%1: the folder %2 is not there; create it or write elsewhere")
                          .arg(output, QDir::toNativeSeparators(target.absolutePath()))};
    if (!MayWriteIn(target.absolutePath()))
        throw Refusal{QCoreApplication::translate("pelmar-words",
                                                  "%1: no right to write in the folder %2; write elsewhere")
                          .arg(output, QDir::toNativeSeparators(target.absolutePath()))};
    // The only test that force lifts; those above hold with or without it.
    if (target.exists() && !force)
        throw Refusal{
            QCoreApplication::translate("pelmar-words", "%1 exists; add --force to replace it").arg(output)};
}

// Named before anything is read, since the library's open error speaks Japanese.
void CheckReadable(const QStringList &inputs)
{
    for (const QString &input : inputs) {
        // Not following the link lets a broken one through to Unreadable, which gives the fuller
        // reason.
        if (!Exists(input, false))
            throw Refusal{QCoreApplication::translate("pelmar-words", "%1: not found").arg(input)};
        if (const QString why = Unreadable(input); !why.isEmpty())
            throw Refusal{QCoreApplication::translate("pelmar-words", "%1 cannot be opened for reading: %2")
                              .arg(input, why)};
    }
}

void WriteAllOrNone(const QList<std::pair<QString, QByteArray>> &files)
{
    // Old contents, at the same index as in files. An empty optional means that there was no file
    // to open, which differs from a file that was there with no bytes in it.
    QList<std::optional<QByteArray>> before;
    for (qsizetype k = 0; k < files.size(); ++k) {
        const QString &path = files.at(k).first;
        QFile old(path);
        before.append(old.open(QIODevice::ReadOnly) ? std::optional(old.readAll()) : std::nullopt);
        try {
            WriteFileBytes(path, files.at(k).second);
        } catch (const EFCreateError &error) {
            // Goes back over the files already written. If the third fails, k is 2 and files 0 and
            // 1 are undone: one with old contents gets them back, one that was new is removed.
            for (qsizetype written = 0; written < k; ++written) {
                if (before.at(written))
                    WriteFileBytes(files.at(written).first, *before.at(written));
                else
                    QFile::remove(files.at(written).first);
            }
            // An error number of 0 carries no reason, so the message then goes without the
            // brackets.
            const QString why =
                error.Error()
                    ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error.Error())))
                    : QString();
            throw Refusal{
                QCoreApplication::translate("pelmar-words", "%1 cannot be written%2; nothing was changed")
                    .arg(path, why)};
        }
    }
}

namespace {
// Steps are powers of two: 5242880 bytes read "5.0 MB" and 1610612736 read "1.5 GB". The change to
// GB comes at exactly 1 shifted left by 30.
QString SizeText(qint64 bytes)
{
    return bytes >= qint64(1) << 30 ? QStringLiteral("%1 GB").arg(double(bytes) / (1 << 30), 0, 'f', 1)
                                    : QStringLiteral("%1 MB").arg(double(bytes) / (1 << 20), 0, 'f', 1);
}
} // namespace

// Looks only at the sizes the file system gives, so nothing large is loaded to find that it is too
// large; a missing file adds 0.
void CheckInputSize(const QStringList &inputs)
{
    qint64 total = 0;
    for (const QString &input : inputs) {
        const qint64 size = QFileInfo(input).size();
        total += size;
        const QString limit = QCoreApplication::translate("pelmar-words", "pelmar-words reads at most %1 MiB")
                                  .arg(InputLimit >> 20);
        // Tested before the sum, so that a single file over the limit is named. Two files of 60%
        // of the limit each pass here and are refused together below.
        if (size > InputLimit)
            throw Refusal{QStringLiteral("%1 is %2; %3").arg(input, SizeText(size), limit)};
        if (total > InputLimit)
            throw Refusal{QCoreApplication::translate("pelmar-words", "the inputs are %1 together; %2")
                              .arg(SizeText(total), limit)};
    }
}
