#pragma once
// What a screen reader needs to follow the keyboard focus in the word tool, whatever the
// window manager does: the window is activated again when a dialog closes (without a window
// manager that does so, the focus went nowhere and the reader fell silent), and a field that
// takes the focus is reported by its focus alone: the caret it reports on the way in came
// first, and the reader then took the focus for known and said nothing of an empty field.

class QApplication;

// Once a run, before the first window opens.
void FollowFocusForScreenReaders(QApplication &application);
