#pragma once
// What the GUI tests share: the three windows built through the application object as the
// program builds them, reported errors collected instead of shown, and real modal dialogs
// answered as a person would.

#include "Application.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TestWindows
{
public:
    // Creates Form1, AboutBox and Form2 in the program's order; sounds are recorded, not played.
    TestWindows();
    ~TestWindows();

    QStringList errors;      // messages of reported exceptions, in order
    QStringList sounds;      // sound names asked for, in order
    QStringList shellOpens;  // addresses handed to the shell

private:
    std::unique_ptr<TApplication> m_application;
};

// Writes bytes to dir/name and returns the full path.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

// A question file: title, font size, an unused line, seconds, then the pairs; CR LF breaks.
QByteArray QuestionFileBytes(const QByteArray &title, int fontSize, int seconds,
                             const QList<QPair<QByteArray, QByteArray>> &pairs);
// n pairs "word<i>" / "意味<i>" in Shift-JIS.
QList<QPair<QByteArray, QByteArray>> NumberedPairs(int count);

// Schedules answers for the next modal dialog: types text into the file dialog's name box
// (or runs act on the dialog) and presses Enter. Fails the test, closing the dialog, when it
// is still open 2 s later. Call before the action that opens the dialog.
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
