#include "Startup.h"

#include "Application.h"
#include "EndSignals.h"
#include "Pelmart.h"
#include "ProgramInfo.h"
#include "Sound.h"
#include "Speech.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QMessageBox>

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

// Speech was asked for and there is none: a learner who started the program from the desktop
// never sees standard error, so the window says so once, without stopping the quiz.
static void TellNoVoice()
{
    auto *box = new QMessageBox(QMessageBox::Information, SjisToUnicode(Application->Title()),
                                QStringLiteral("音声が使えません。英単語は読み上げずに続けます。"),
                                QMessageBox::Ok, Form1);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void FinishStart(const RunOptions &options, const QString &file, const ReviewRequest &review)
{
    // The window manager takes the icon from a mapped window as well.
    QApplication::setWindowIcon(ProgramInfo::MainIcon());
    CloseOnEndSignals([] {
        if (Form1)
            Form1->close();
    });
    StartSound();
    // Beside the window, which has been shown and answers at once.
    if (options.speak)
        StartSpeech(DefaultSpeechEngines(), [](bool works) {
            if (!works)
                TellNoVoice();
        });
    if (!file.isEmpty())
        GuardEvent([&file] { Form1->OpenAtStart(file); });
    if (review.daily)
        GuardEvent([&review] { Form1->OpenDailyReview(review.recordsFolder); });
    else if (!review.lesson.isEmpty())
        GuardEvent([&review] { Form1->OpenReview(review.lesson, review.recordsFolder); });
    Form1->PrepareLoad();
}
