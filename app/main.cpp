// The entry point: the system's services settled before Qt starts, the command line read,
// the start shared with the tests (Startup.h), and the message loop.

#include "Application.h"
#include "CommandLine.h"
#include "Cp932.h"
#include "ProgramInfo.h"
#include "Startup.h"
#include "SystemStart.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <thread>

int main(int argc, char *argv[])
{
    SystemStart system;
    // The code page's tables are made beside the main thread while Qt connects to the display:
    // the window's Japanese captions need them before the window can be shown.
    std::thread codePageSetUp([] { Cp932::Tables(); });
    // Qt takes its own options (-platform, ...) from the command line; the rest is ours.
    QApplication qtApplication(argc, argv);
    system.Finish();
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
