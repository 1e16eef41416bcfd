#pragma once
// pelmar-words: the teacher's companion to the quiz. Four commands, each with its own
// options and help: check, make, retry, progress. The Japanese text of the files is shown
// decoded; only the file named by -o is ever written.

#include <QStringList>
#include <QTextStream>

// arguments as on the command line, the program's name first. Returns the exit status:
// check gives 0 (clean), 1 (warnings) or 2 (errors); the others 0 or 2, and 2 also for a
// command line that cannot be followed. progress with a chart needs a QGuiApplication.
int RunWords(const QStringList &arguments, QTextStream &out, QTextStream &err);
