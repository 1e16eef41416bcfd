#pragma once
// The help engine: opens the named help file (a bare name is looked for as DataFiles.h says)
// in a help window of our own. HELP_CONTENTS shows its contents topic.

#include <QString>

bool WinHelp(const QString &file, unsigned command, unsigned long data);
