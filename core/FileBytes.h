#pragma once
// Whole files as bytes, with the library's errors: a file that cannot be read raises the
// open error, one that cannot be written the create error, each naming the path.

#include "AnsiString.h"

#include <QString>

#include <atomic>
#include <limits>

// Only a regular file is read: a pipe, a device or a folder raises the open error at once
// instead of blocking or filling memory. The bytes are a snapshot: a file that changes
// while it is read gives what was there, never a crash.
// With cancelled given, a large file is read in parts and the reading stops, with what it
// has, once the flag is set: the caller, seeing the flag, throws that away.
// A file longer than limit raises the open error too, before its bytes are read (or as soon
// as one that grows passes it).
AnsiString ReadFileBytes(const QString &path, const std::atomic<bool> *cancelled = nullptr,
                         qsizetype limit = std::numeric_limits<qsizetype>::max());
// Writes to a temporary file beside the target and then puts it in the target's place, so
// a failed write (no room, no right to write) leaves an existing file as it was.
void WriteFileBytes(const QString &path, const AnsiString &bytes);

// Asks for huge pages behind a large block about to be filled: here first-touch page faults
// cost more than reading the bytes that fill them.
void AdviseHugePages(const void *begin, qsizetype size);
