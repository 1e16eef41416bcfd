#pragma once
// The checks every reader and writer of the companion's files shares: the refusal raised for a
// file that cannot be used, whether an input can be read and how much of them may be, and the
// one file written, never over an input. Importers, records and commands all use them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// A command line that cannot be followed, or an input that cannot be used.
struct Refusal
{
    QString message;
};

// The one file a command writes: never an input (the same device and inode, whatever the path
// says), in a folder that exists, and an existing file only when asked.
void CheckOutput(const QString &output, const QStringList &inputs, bool force);
// True when the two paths name one file, or would once a new one is written.
bool SameFile(const QString &a, const QString &b);
// "not found", or why the file cannot be read, before anything is read.
void CheckReadable(const QStringList &inputs);
// Why a file that is there cannot be read, or empty when it can; nothing is opened.
QString Unreadable(const QString &path);
// The files of one command written all or none: when one cannot be written, those written
// before it are put back as they were.
void WriteAllOrNone(const QList<std::pair<QString, QByteArray>> &files);
// All the files one command reads together, in bytes: past this a command would need several
// times as much memory, so the inputs are refused by their sizes before any is read.
inline constexpr qint64 InputLimit = qint64(512) << 20;
void CheckInputSize(const QStringList &inputs);
