#pragma once
// Where a bare file name (a sound, the help file) is found: the current folder first, then
// the program's data folder, then the copy built into the program's resources
// (":/data/<name>").
//
// The data folder lies at a fixed place relative to the executable (share/pelmartest beside
// bin/), so an installation under any prefix, or an unpacked copy, finds its own data and
// nothing else. A program in the build tree has a marker file beside it (written by the build,
// never installed) that names the source tree's folders instead.

#include <QString>
#include <QStringList>
#include <optional>

// The path to open, or an empty string when the name is found nowhere.
QString FindDataFile(const QString &bareName);

// The data folders searched after the current one, in order: the source tree's resources for
// a program in the build tree, else the installed data folder beside the executable.
QStringList DataFolders();

// The folder the open dialog starts in: the sample question files.
QString SamplesFolder();

// Tests replace the data folders (an empty list leaves only the current folder and the
// built-in copies); std::nullopt restores the defaults.
void SetDataFolders(std::optional<QStringList> folders);

// Makes the built-in resources (":/data/…", ":/images/…") available. The platform library is
// static, so its resources are only linked in through code that calls this; it runs at start-up
// in every program that links this lookup (the help and sound calls do), and calling it again
// does nothing.
void InitPlatformResources();
