#pragma once
// A page shown in the desktop's browser, and a word when none starts. Qt hands a page to
// xdg-open and answers "opened" as soon as xdg-open runs, even where it then finds no browser;
// so where xdg-open is found it is run here and its exit status read. Elsewhere (Windows) Qt's
// own answer is true to the system's.

#include <QString>

#include <functional>

class QObject;

enum class BrowserFailure { NoBrowser, Failed };

// failed is called later, on the owner's thread, if at all; the owner ends the wait with it.
void ShowPageInBrowser(const QString &page, QObject *owner,
                       const std::function<void(BrowserFailure)> &failed);
