#pragma once
// `retry`: the pairs a learner missed (wrong, timed out, skipped), taken from the answer-log
// lines of record files, most often missed first, each pair once.

#include "QuestionFile.h"
#include "RecordFile.h"

#include <QHash>
#include <QStringList>
#include <optional>

struct RecordInput
{
    QString path;
    QList<AnsiString> lines;
};

// The pair a log line names. With a question file, only its pairs count, asked either way, and
// the pair is taken from the file; without one, the side that holds Japanese goes second.
class PairFinder
{
public:
    explicit PairFinder(const QuestionFile *from);
    std::optional<Pair> find(const LogLine &line) const;

private:
    const QuestionFile *m_from;
    QHash<AnsiString, qsizetype> m_pairOfBody;
};

struct MissedPairs
{
    QList<Pair> pairs;
    QStringList notes; // per record: the missed lines that name no pair of the question file
};

// With from, a log line counts only when it is a pair of that file, asked either way, and the
// pair is taken from the file. Without it, the side that holds Japanese goes second.
MissedPairs FindMissedPairs(const QList<RecordInput> &records, const QuestionFile *from);
