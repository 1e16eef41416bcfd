#pragma once
// What every test program shares, the core ones included: files written into a temporary
// folder and the question files the tests load. Qt Core only.

#include "AnsiString.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// Writes bytes to dir/name and returns the full path.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

// A question file: title, font size, an unused line, seconds, then the pairs; CR LF breaks.
QByteArray QuestionFileBytes(const QByteArray &title, int fontSize, int seconds,
                             const QList<QPair<QByteArray, QByteArray>> &pairs);
// n pairs "word<i>" / "意味<i>" in Shift-JIS.
QList<QPair<QByteArray, QByteArray>> NumberedPairs(int count);

class QuizSession;
// A question file's bytes loaded into a session as the load command does (no file behind it).
void LoadSession(QuizSession &session, const QByteArray &bytes);
// The choice showing the session's correct answer (right) or another one.
int ChoiceOf(const QuizSession &session, bool right);
// A whole round of `questions` played in the session, the first `right` answered right.
void PlaySessionRound(QuizSession &session, int questions, int right);
