#include "Startup.h"

#include "Application.h"
#include "Pelmart.h"
#include "ProgramInfo.h"
#include "Sound.h"
#include "Speech.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

void CreateProgramWindows(const RunOptions &options)
{
    Application->Initialize();
    Application->SetTitle(ProgramInfo::ApplicationTitle());
    Application->CreateForm(Form1);
    Form1->SetRunOptions(options);
    // The main window goes to the screen now, while the two hidden windows are built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Application->CreateForm(AboutBox);
    Application->CreateForm(Form2);
    Form2->ShowFiguresOf(&Form1->Session());
}

void FinishStart(const RunOptions &options, const QString &file)
{
    // The window manager takes the icon from a mapped window as well.
    QApplication::setWindowIcon(ProgramInfo::MainIcon());
    StartSound();
    if (options.speak)
        StartSpeech();
    if (!file.isEmpty())
        GuardEvent([&file] { Form1->OpenAtStart(file); });
    Form1->PrepareLoad();
}
