#include "SystemStart.h"

#include <QFileInfo>
#include <QString>

#include <fontconfig/fontconfig.h>

// With no session bus to talk to, the desktop-bus library (Qt's and SDL's) would start one
// with dbus-launch, which writes into the home folder and outlives the program. Told that
// there is none, both go on without it.
static void KeepToAbsentSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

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
