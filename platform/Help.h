#pragma once
// The help engine: opens the named help file (a bare name is looked for as DataFiles.h says)
// in a help window of our own. HELP_CONTENTS shows its contents topic.
//
// A help file may come from the folder of a question file, a shared one: the window reads it
// and all it names as bounded regular files from its own folder (pictures and style sheets also
// from the data folder), and hands a clicked link to the desktop only through the shell's
// filter (Shell.h); its own anchors and pages stay in the window, any other link does nothing.

#include <QString>

// The help engine's command number, as the program passes it.
constexpr unsigned HELP_CONTENTS = 3;

bool WinHelp(const QString &file, unsigned command, unsigned long data);
