#pragma once
// The program's command line, once QApplication has taken Qt's own options (-platform, ...):
// the run's options and the question file to open, or the text and exit status that end the
// run at once (help, version, a bad argument).

#include "RunOptions.h"

#include <QString>
#include <QStringList>
#include <optional>

// The review asked for: of a lesson named, or of the one kept from the last review.
struct ReviewRequest
{
    QString lesson;        // --review
    bool daily = false;    // --daily-review
    QString recordsFolder; // where the lesson's record is kept
};

struct CommandLine
{
    RunOptions options;
    QString file; // empty: none
    ReviewRequest review;
    // Set when the run ends at once: the status, and what goes to stdout (help, version) or to
    // stderr (an error).
    std::optional<int> exitCode;
    QString output;
    QString error;
};

// arguments as QCoreApplication::arguments() gives them, the program's name first.
CommandLine ReadCommandLine(const QStringList &arguments);
