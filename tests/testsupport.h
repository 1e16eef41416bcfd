#pragma once
// What the GUI tests share: the three windows built through the application object as the
// program builds them, reported errors collected instead of shown, and real modal dialogs
// answered as a person would.

#include "Application.h"
#include "testfiles.h"

#include <QMetaType>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <memory>

// What a person does, as the data of a table row: the row says the act, the test runs it.
using Action = std::function<void()>;
Q_DECLARE_METATYPE(Action)

class TestWindows
{
public:
    // Creates Form1, AboutBox and Form2 in the program's order; sounds are recorded, not played.
    TestWindows();
    ~TestWindows();

    QStringList errors;     // messages of reported exceptions, in order
    QStringList sounds;     // sound names asked for, in order
    QStringList shellOpens; // addresses handed to the shell

private:
    std::unique_ptr<TApplication> m_application;
};

// An answer waiting for the next modal dialog, and what became of it.
struct DialogAnswer
{
    bool opened = false;
    QString failure; // why the wait went wrong; empty while all is well
    // The name and the filter a file dialog offered before it was answered.
    QString name;
    QString filter;
    bool withdrawn = false; // no dialog is awaited any more
};

// Schedules answers for the next modal dialog: types text into the file dialog's name box
// (or runs act on the dialog) and presses Enter; a dialog still open 10 s later is closed.
// Call before the action that opens the dialog, then VerifyAnswered after it. An answer
// nobody verified is verified when the windows close.
std::shared_ptr<DialogAnswer> AnswerFileDialog(const QString &text);
std::shared_ptr<DialogAnswer> CancelNextDialog();
std::shared_ptr<DialogAnswer> AnswerNextDialog(std::function<void(QWidget *dialog)> act);
// Fails the test unless the dialog opened within 5 s of being scheduled and was closed in time.
void VerifyAnswered(const std::shared_ptr<DialogAnswer> &answer);

// The pixels the window has painted for a widget, once pending paints are done.
QImage OnScreen(QWidget *widget);

// This test program started again with arguments, its clock set by libfaketime to when
// ("2026-12-01 08:00:00") and added put into its environment: its exit status; -1 when it was
// killed or crashed, -2 when libfaketime is missing, -3 when it did not end within two minutes.
int RunOnDay(const QString &when, const QStringList &arguments, const QProcessEnvironment &added = {});
// Whether RunOnDay can set a clock here: libfaketime is preloaded into a Linux process, and
// Windows has nothing that does the same.
bool ClockCanBeSet();
// Ends this process at once, as a kill does: nothing is flushed or saved on the way out.
[[noreturn]] void KillThisProcess();

// Whether this is Wine, where the test platform has no ＭＳ Ｐゴシック and draws another face:
// layouts measured against the described face do not hold there.
bool UnderWine();
