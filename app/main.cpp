// The entry point: the application object, the three windows created in a fixed order (the
// result window reads the main window's figures when it is created), and the message loop.

#include "Application.h"
#include "CommandLine.h"
#include "Pelmart.h"
#include "ProgramInfo.h"
#include "Sound.h"
#include "Speech.h"
#include "Unit1.h"
#include "Unit2.h"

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
    // The fonts' configuration is read on the second core while Qt connects to the display:
    // the window's captions need it before the window can be shown.
    std::thread fontSetUp([] { FcInit(); });
    // Qt takes its own options (-platform, ...) from the command line; the rest is ours.
    QApplication qtApplication(argc, argv);
    fontSetUp.join();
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
        Application->Initialize();
        Application->SetTitle("PelmarTEST 2.3");
        Application->CreateForm(Form1);
        Form1->SetRunOptions(commandLine.options);
        // The main window goes to the screen now, while the two hidden windows are built.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        Application->CreateForm(AboutBox);
        Application->CreateForm(Form2);
        // Once the window is up, the audio system starts beside it, well before any answer,
        // and the open dialog is built while the learner looks at the window.
        // The icon's pictures are decoded then too: the window manager takes them from a
        // mapped window as well.
        // A file named on the command line is opened then, as the Load dialog would open it.
        QTimer::singleShot(0, qApp, [&commandLine] {
            QApplication::setWindowIcon(ProgramInfo::MainIcon());
            StartSound();
            if (commandLine.options.speak)
                StartSpeech();
            if (!commandLine.file.isEmpty())
                GuardEvent([&commandLine] { Form1->OpenAtStart(commandLine.file); });
            Form1->PrepareLoad();
        });
        Application->Run();
    } catch (const Exception &e) {
        Application->ShowException(e);
    }
    return 0;
}
