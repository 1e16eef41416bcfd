#pragma once
// Whole files as bytes, with the library's errors: a file that cannot be read raises the
// open error, one that cannot be written the create error, each naming the path.

#include "AnsiString.h"

#include <QString>

AnsiString ReadFileBytes(const QString &path);
// Writes to a temporary file beside the target and then puts it in the target's place, so
// a failed write (no room, no right to write) leaves an existing file as it was.
void WriteFileBytes(const QString &path, const AnsiString &bytes);
