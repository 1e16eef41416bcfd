#pragma once
// The help engine: opens the named help file (a bare name is looked for as DataFiles.h says)
// in a help window of our own. HELP_CONTENTS shows its contents topic.

#include <QString>

// The help engine's command numbers, as the program passes them.
constexpr unsigned HELP_QUIT = 2;
constexpr unsigned HELP_CONTENTS = 3;

bool WinHelp(const QString &file, unsigned command, unsigned long data);
