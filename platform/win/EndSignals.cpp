#include "EndSignals.h"

#include <QGuiApplication>
#include <QSessionManager>

// Windows ends a program from outside by closing its windows (taskkill), which Close already
// handles, or with the session (log off, shut down), which Qt passes on as a request to save.
void CloseOnEndSignals(std::function<void()> close)
{
    static QMetaObject::Connection connection;
    QObject::disconnect(connection);
    connection = QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
                                  [close = std::move(close)](QSessionManager &) { close(); });
}
