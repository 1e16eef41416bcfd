#pragma once
// `retry` with fewer than four missed pairs: the quiz needs four to ask a question, so the
// retry is filled up with other pairs of the question file, those the records show least
// recently first (never asked before all others).

#include "Retry.h"

// Up to count pairs of from that are not among missed.
QList<Pair> LeastRecentlySeen(const QList<RecordInput> &records, const QuestionFile &from,
                              const QList<Pair> &missed, qsizetype count);
