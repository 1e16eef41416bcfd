#pragma once
// pelmar-words run in the test's own process, as the tests of its commands share it.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct Run
{
    int status;
    QString out;
    QString err;
};

// The command line without the program's name; what it printed, and its exit status.
Run Words(const QStringList &arguments);

// A file's bytes, or a marker that cannot be mistaken for them.
QByteArray ReadBytes(const QString &path);
