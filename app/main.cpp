// The entry point: the application object, the three windows created in a fixed order (the
// result window reads the main window's figures when it is created), and the message loop.

#include "Application.h"
#include "Pelmart.h"
#include "ProgramInfo.h"
#include "Sound.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char *argv[])
{
    // The fonts' configuration is read on the second core while Qt connects to the display:
    // the window's captions need it before the window can be shown.
    std::thread fontSetUp([] { FcInit(); });
    // Qt takes its own options from the command line; the program reads nothing else there.
    QApplication qtApplication(argc, argv);
    fontSetUp.join();
    ProgramInfo::DescribeApplication();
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
        // The main window goes to the screen now, while the two hidden windows are built.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        Application->CreateForm(AboutBox);
        Application->CreateForm(Form2);
        // Once the window is up, the audio system starts beside it, well before any answer,
        // and the open dialog is built while the learner looks at the window.
        // The icon's pictures are decoded then too: the window manager takes them from a
        // mapped window as well.
        QTimer::singleShot(0, qApp, [] {
            QApplication::setWindowIcon(ProgramInfo::MainIcon());
            StartSound();
            Form1->PrepareLoad();
        });
        Application->Run();
    } catch (const Exception &e) {
        Application->ShowException(e);
    }
    return 0;
}
