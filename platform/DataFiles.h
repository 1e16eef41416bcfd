#pragma once
// Where a bare file name (a sound, the help file) is found: the current folder first, then
// the program's data folder (installed, or the source tree when run from a build), then the
// copy built into the program's resources (":/data/<name>").

#include <QString>
#include <QStringList>
#include <optional>

// The path to open, or an empty string when the name is found nowhere.
QString FindDataFile(const QString &bareName);

// The data folders searched after the current one, in order: the installed folder, the one
// beside the executable, the source tree's resources.
QStringList DataFolders();

// Tests replace the data folders (an empty list leaves only the current folder and the
// built-in copies); std::nullopt restores the defaults.
void SetDataFolders(std::optional<QStringList> folders);

// Makes the built-in resources (":/data/…", ":/images/…") available. The platform library is
// static, so its resources are only linked in through code that calls this; it runs at start-up
// in every program that links this lookup (the help and sound calls do), and calling it again
// does nothing.
void InitPlatformResources();
