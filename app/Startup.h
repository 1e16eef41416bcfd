#pragma once
// The program's start, shared by main(), the tests and the benchmarks so that all three build
// what the learner gets, in the same order.

#include "CommandLine.h"
#include "RunOptions.h"

#include <QString>

// The application object's title, then the three windows: the main window first and onto the
// screen, then the version window and the result window (which reads the main window's
// figures when it is created).
void CreateProgramWindows(const RunOptions &options = {});

// What waits until the main window is up: the icon's pictures, the end asked by a signal
// (closing the main window), the audio system, speech when asked for, the file named on the
// command line (opened as the Load dialog would open it) and the open dialog, built while the
// learner looks at the window; or the review asked for in place of the file.
void FinishStart(const RunOptions &options = {}, const QString &file = {}, const ReviewRequest &review = {});
