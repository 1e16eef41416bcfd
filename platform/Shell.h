#pragma once
// The shell's open verb: hands a web or mail address to the desktop. Only http, https and
// mailto addresses are passed on; the result is the desktop's business.

#include <QString>
#include <functional>

void ShellExecute(const QString &operation, const QString &file);

// Tests install an observer: it is told every address asked for, and nothing is opened.
using ShellObserver = std::function<void(const QString &operation, const QString &file)>;
void SetShellObserver(ShellObserver observer);
