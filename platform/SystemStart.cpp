#include "SystemStart.h"

#include "SessionBus.h"

#include <fontconfig/fontconfig.h>

SystemStart::SystemStart()
{
    KeepToAbsentSessionBus();
    // The fonts' configuration is read on the second core while Qt connects to the display:
    // the window's captions need it before the window can be shown.
    m_fonts = std::thread([] { FcInit(); });
}

void SystemStart::Finish()
{
    if (m_fonts.joinable())
        m_fonts.join();
}

SystemStart::~SystemStart()
{
    Finish();
}
