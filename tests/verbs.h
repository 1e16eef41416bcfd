#pragma once
// What a person does in the windows, one verb each, shared by the GUI tests: the verbs reach
// the program's state only through its buttons, menus, keys, timer and dialogs. The person
// knows the pairs of the file they loaded, as a learner holds the list on paper, and answers
// by what the window shows.

#include "AnsiString.h"
#include "testsupport.h"

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class TButton;

using Pairs = QList<QPair<QByteArray, QByteArray>>;

// The whole pairs of a question file as written: lines end at CR LF, LF or CR, the first four
// are the header.
Pairs PairsInFile(const QString &path);

// "&Load" clicked and the real open dialog answered with path; the file's pairs are then the
// ones the person answers by.
void LoadThroughDialog(const QString &path);
// Loaded through the dialog as above; the pairs the program then holds, as it will ask them
// (none when the file was not loaded).
Pairs LoadedByTheProgram(const QString &path);
// The pairs answered by, for a file that came in another way (the command line).
void KnowPairs(const Pairs &pairs);

// START clicked; fails unless START was showing.
void Start();
// The pair asked now, found from the question shown in either direction; empty when the
// question is none of the known pairs.
QPair<QByteArray, QByteArray> PairAsked();
// The first choice showing (or not showing) the meaning of the question on screen.
TButton *Choice(bool correct);
// Clicks the choice that is right (or wrong); fails when there is none that can be clicked.
void Answer(bool correct);
// Lets the countdown tick down to 0 and once more, as the timer does when nobody answers.
void RunOutCountdown();
// NEXT clicked while a question waits: the question is skipped.
void Skip();
// The countdown clicked: the round is abandoned.
void Abort();

// What a person does with one question: 'o' right, 'x' wrong, 't' lets the time run out,
// 's' skips with NEXT.
using Plan = std::function<QChar(int question, const QPair<QByteArray, QByteArray> &asked)>;
// Starts a round and plays every question as the plan says until START shows again; the
// number of questions played.
int PlayRound(const Plan &plan);

// The grade the main window shows at the round's end: 80 for "80 %".
int GradeShown();

// The name typed into the result window and 書込み clicked; an empty name clears the box.
void Stamp(const QString &name);
// 書込み clicked with the name box as it is.
void Stamp();
// 保存 clicked and the save dialog answered with path.
void SaveRecord(const QString &path);
// The record command of the main window's menu, its dialog answered with path.
void ReopenRecord(const QString &path);
