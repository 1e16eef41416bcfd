#pragma once
// The end of the program asked from outside (kill, logout, Ctrl+C in the terminal that started
// it) goes the way Close goes, so that what closing writes is written.

#include <functional>

// From now on SIGTERM, SIGHUP and SIGINT (on Windows, the session's end) call close on the
// window's thread, once each time.
void CloseOnEndSignals(std::function<void()> close);
