#pragma once
// What the program asks of the file system beyond Qt: what stands at a path, whether it may be
// read or written in, which file a path names. One source a system (SystemFiles.cpp on POSIX,
// win/SystemFiles.cpp), so that paths with any characters work everywhere.

#include <QString>

enum class FileKind { Missing, Regular, Folder, Link, Pipe, Device, Socket, Other };

// A link is followed, or taken for what it is.
FileKind KindAt(const QString &path, bool followLink);
bool MayRead(const QString &path);
// Whether files may be made in the folder.
bool MayWriteIn(const QString &folder);
// The same text for every path to one file (its volume and number); empty when none is there.
QString FileIdentity(const QString &path);

// Where the program keeps files of its own (the review's records, the lesson kept):
// $XDG_DATA_HOME/pelmartest on Linux; on Windows the user's roaming application data,
// %APPDATA%\<maker>\<program>, which follows a learner from PC to PC on a school's network.
QString ProgramDataFolder();
