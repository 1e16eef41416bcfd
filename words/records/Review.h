#pragma once
// `review`: what the command makes of the schedule (ReviewSchedule.h): the pairs it writes,
// the notes on what each record left out, and the explanation of each pair.

#include "QuestionFile.h"
#include "ReviewSchedule.h"

#include <QStringList>

// The pairs to write: those due; with a question file fewer than four are filled up with the
// pairs next due, then with the file's pairs never answered, so that the quiz can ask.
QList<Pair> PairsToWrite(const ReviewSchedule &review, const QuestionFile *from);

// For each record that lost lines or was not read: its path and why.
QStringList RecordNotes(const ReviewSchedule &review, const QList<ReviewRecord> &records, const QDate &today);

// Where a pair stands, and each answer that counted: its day, what it was, where it was read.
QStringList ExplainPair(const ScheduledPair &pair, const QList<ReviewRecord> &records, const QDate &today);
