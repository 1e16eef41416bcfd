#pragma once
// A file opened for reading, the system's way (ReadOnlyFile.cpp on POSIX,
// win/ReadOnlyFile.cpp), so that a path in any script opens and a pipe with no writer cannot
// make the program wait. Closed on every way out of the scope that opened it.

#include <QString>

#include <cstdint>

class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Opened, and a regular file: not a pipe, a device or a folder.
    bool IsRegular() const { return m_regular; }
    // The size the file had when it was opened.
    qint64 Size() const { return m_size; }
    // Up to room bytes into into: how many were read, 0 at the end, -1 on a failure.
    qsizetype Read(char *into, qsizetype room);

private:
    intptr_t m_handle = -1;
    bool m_regular = false;
    qint64 m_size = 0;
};
