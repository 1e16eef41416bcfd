#include "testfiles.h"

#include <QFile>

QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
    return path;
}

QByteArray QuestionFileBytes(const QByteArray &title, int fontSize, int seconds,
                             const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    QByteArray bytes =
        title + "\r\n" + QByteArray::number(fontSize) + "\r\n\r\n" + QByteArray::number(seconds) + "\r\n";
    for (const auto &pair : pairs)
        bytes += pair.first + "\r\n" + pair.second + "\r\n";
    return bytes;
}

QList<QPair<QByteArray, QByteArray>> NumberedPairs(int count)
{
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (int i = 0; i < count; ++i)
        pairs.append({"word" + QByteArray::number(i), "意味"_sjis + QByteArray::number(i)});
    return pairs;
}
