// The entry point: the session bus and fonts settled before Qt starts, the command line read,
// the start shared with the tests (Startup.h), and the message loop.

#include "Application.h"
#include "CommandLine.h"
#include "Cp932.h"
#include "ProgramInfo.h"
#include "Startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <fontconfig/fontconfig.h>
#include <cstdio>
#include <thread>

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

int main(int argc, char *argv[])
{
    KeepToAbsentSessionBus();
    // The fonts' configuration and the code page's tables (asked of the system's converter, a
    // character at a time) are made beside the main thread while Qt connects to the display:
    // the window's Japanese captions need both before the window can be shown.
    std::thread fontSetUp([] { FcInit(); });
    std::thread codePageSetUp([] { Cp932::Tables(); });
    // Qt takes its own options (-platform, ...) from the command line; the rest is ours.
    QApplication qtApplication(argc, argv);
    fontSetUp.join();
    codePageSetUp.join();
    ProgramInfo::DescribeApplication();
    const CommandLine commandLine = ReadCommandLine(QCoreApplication::arguments());
    if (commandLine.exitCode) {
        std::fputs(qUtf8Printable(commandLine.output), stdout);
        std::fputs(qUtf8Printable(commandLine.error), stderr);
        return *commandLine.exitCode;
    }
    // The common dialogs are Qt's own; they speak the user's language where Qt has it.
    QTranslator dialogTexts;
    if (dialogTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&dialogTexts);

    TApplication application;
    try {
        CreateProgramWindows(commandLine.options);
        QTimer::singleShot(0, qApp, [&commandLine] {
            FinishStart(commandLine.options, commandLine.file, commandLine.review);
        });
        Application->Run();
    } catch (const Exception &e) {
        Application->ShowException(e);
    }
    return 0;
}
