#include "FileBytes.h"

#include "Exceptions.h"

#include <QFile>
#include <QSaveFile>

AnsiString ReadFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(path);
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
