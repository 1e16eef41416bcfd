#include "EndSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_wakeUp[2] = {-1, -1};

// Only what is safe in a signal handler: one byte into the pipe the window's thread watches.
void Wake(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[1], &byte, 1);
}
} // namespace

void CloseOnEndSignals(std::function<void()> close)
{
    static QSocketNotifier *notifier = nullptr;
    if (!notifier) {
        if (::pipe2(g_wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
            return; // the default end, without the summary line
        notifier = new QSocketNotifier(g_wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
        struct sigaction action = {};
        action.sa_handler = Wake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(signal, &action, nullptr);
    }
    QObject::disconnect(notifier, &QSocketNotifier::activated, nullptr, nullptr);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [close = std::move(close)] {
        char bytes[16];
        while (::read(g_wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        close();
    });
}
