/*
 * Puts an unusable bus address in the environment, unless one is already set or the runtime folder
 * holds a bus.
 */
#include "SessionBus.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

void KeepToAbsentSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
