#pragma once
// What the GUI tests share: the three windows built through the application object as the
// program builds them, reported errors collected instead of shown, and real modal dialogs
// answered as a person would.

#include "Application.h"
#include "testfiles.h"

#include <QMetaType>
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

// Schedules answers for the next modal dialog: types text into the file dialog's name box
// (or runs act on the dialog) and presses Enter. Fails the test, closing the dialog, when it
// is still open 10 s later. Call before the action that opens the dialog.
// The name and the filter the dialog offered before it was answered.
struct DialogOffer
{
    QString name;
    QString filter;
};
std::shared_ptr<DialogOffer> AnswerFileDialog(const QString &text);
// "&Load" clicked and the real open dialog answered with path.
void LoadThroughDialog(const QString &path);
void CancelNextDialog();
void AnswerNextDialog(std::function<void(QWidget *dialog)> act);

// The pixels the window has painted for a widget, once pending paints are done.
QImage OnScreen(QWidget *widget);
