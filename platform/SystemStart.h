#pragma once
// What the system wants settled before Qt starts, and what is readied beside Qt's start so that
// the first window need not wait for it (SystemStart.cpp on Linux: the session bus and the
// fonts' configuration; win/SystemStart.cpp on Windows, where the system keeps both).

#include <thread>

class SystemStart
{
public:
    // Before the application object.
    SystemStart();
    // Once the application object stands.
    void Finish();
    ~SystemStart();

private:
    std::thread m_fonts;
};
