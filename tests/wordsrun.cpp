/*
 * Runs the command in the test's process, catching both output streams in strings, and reads back
 * files.
 */
#include "wordsrun.h"

#include "Commands.h"

#include <QFile>
#include <QTextStream>

Run Words(const QStringList &arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The program's name is put first here because callers pass only what follows it.
    const int status =
        RunWords(QStringList{QStringLiteral("pelmar-words")} + arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return Run{status, out, err};
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}
