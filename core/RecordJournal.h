#pragma once
// A record file kept answer by answer: each line is appended and on the disk before the call
// returns, so a crash or a power cut loses at most the line being written, never an earlier
// one. Lines are code page 932 bytes, each ended by CR LF, as the result window saves them.
//
// Every other write of the program replaces a file whole through WriteFileBytes (QSaveFile).
// That cannot serve here: a journal rewritten whole for every answer would cost a copy of the
// record each time, and a crash between two answers must leave the earlier ones where they
// are. So this is the one write that appends, and it never truncates or replaces anything.

#include "AnsiString.h"

#include <QString>

// Appends line and CR LF to the file at path, creating it (not its folder) when missing. A
// file whose last line was cut short (by a crash, or typed into) gets a line break first, so
// the new line stands on a line of its own. Raises the create error, with its reason, when
// the file cannot be written; it is left as it was then, without the part of the line a full
// disk took. Writers of one record (two windows) take turns, a line each.
void AppendRecordLine(const QString &path, const AnsiString &line);
